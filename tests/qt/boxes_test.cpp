// Message boxes with Polish buttons, and the file choosers, through the Win16 calls.
#include "qt_fixture.h"

#include "platform/host/qt/file_dialog.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

using qt_test::OnNextModal;
using qt_test::QtHostTest;

namespace {

// The box's button texts without their mnemonic marks, in the box's order.
QStringList ButtonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons())
        texts << b->text().remove(QLatin1Char('&'));
    texts.sort();
    return texts;
}

} // namespace

TEST_F(QtHostTest, MessageBoxesSpeakPolishAndAnswerTheButtonChosen) {
    MakeWindow();
    struct Case {
        UINT style;
        QStringList buttons; // sorted
        QMessageBox::StandardButton press;
        bool escape; // press Escape instead
        int answer;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {MB_YESNO | MB_ICONQUESTION,
         {"Nie", "Tak"},
         QMessageBox::Yes,
         false,
         IDYES,
         QMessageBox::Question},
        {MB_YESNO | MB_ICONQUESTION,
         {"Nie", "Tak"},
         QMessageBox::No,
         false,
         IDNO,
         QMessageBox::Question},
        // A Yes/No box has no Cancel: Escape answers No, which keeps the program running.
        {MB_YESNO, {"Nie", "Tak"}, QMessageBox::NoButton, true, IDNO, QMessageBox::NoIcon},
        {MB_OK | MB_ICONEXCLAMATION,
         {"OK"},
         QMessageBox::NoButton,
         true,
         IDOK,
         QMessageBox::Warning},
        {MB_OKCANCEL | MB_ICONINFORMATION,
         {"Anuluj", "OK"},
         QMessageBox::Cancel,
         false,
         IDCANCEL,
         QMessageBox::Information},
        {MB_YESNOCANCEL | MB_ICONSTOP,
         {"Anuluj", "Nie", "Tak"},
         QMessageBox::NoButton,
         true,
         IDCANCEL,
         QMessageBox::Critical},
    };
    for (const Case& c : cases) {
        OnNextModal([&c](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(ButtonTexts(box), c.buttons);
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->text(), QString::fromUtf8("Czy chcesz zakończyć pracę z programem?"));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Kulmera"));
            if (c.escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(c.press)->click();
        });
        EXPECT_EQ(MessageBox(window, "Czy chcesz zakończyć pracę z programem?", "Kulmera", c.style),
                  c.answer)
            << "style 0x" << std::hex << c.style;
    }
}

TEST(QtFileFilters, PatternsAreSaidOnceTheWayQtReadsThem) {
    FileDialogRequest request;
    request.filters = {
        {"Ładunki(*.kul)", "*.kul"},    // already says its pattern
        {"Systemy", "*.kul;*.txt"},     // says none
        {"Systemy (Kulmera)", "*.kul"}, // parentheses that are no pattern
        {"Tekst ( *.txt )", "*.txt"},   // the same pattern, spaced
    };
    EXPECT_EQ(kulmera::qt::NameFilters(request),
              (QStringList{QString::fromUtf8("Ładunki(*.kul)"), "Systemy (*.kul *.txt)",
                           "Systemy (Kulmera) (*.kul)", "Tekst ( *.txt )"}));
}

class QtFileDialogTest : public QtHostTest {
protected:
    void SetUp() override {
        QtHostTest::SetUp();
        MakeWindow();
        ASSERT_TRUE(dir.isValid());
        ofn = OPENFILENAME{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = window;
        ofn.lpstrFilter = "Ładunki(*.kul)\0*.kul\0Wszystkie zbiory(*.*)\0*.*\0";
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        initial = dir.path().toStdString();
        ofn.lpstrInitialDir = initial.c_str();
        ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    }

    // Types `name` into the chooser and confirms it.
    static void Choose(QFileDialog* chooser, const QString& name) {
        auto* edit = chooser->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QTemporaryDir dir;
    std::string initial;
    char file[260] = "";
    OPENFILENAME ofn{};
};

TEST_F(QtFileDialogTest, SaveTakesANewNameWithTheFiltersOfTheRequest) {
    OnNextModal([this](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Zapisz jako"));
        EXPECT_EQ(chooser->nameFilters(),
                  (QStringList{QString::fromUtf8("Ładunki(*.kul)"), "Wszystkie zbiory(*.*)"}));
        EXPECT_EQ(chooser->selectedNameFilter(), chooser->nameFilters().front());
        EXPECT_EQ(QDir(chooser->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        Choose(chooser, "nowy.kul");
    });
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(QDir(QFileInfo(file).path()).canonicalPath(), QDir(dir.path()).canonicalPath());
    EXPECT_STREQ(file + ofn.nFileOffset, "nowy.kul");
    EXPECT_EQ(ofn.nFilterIndex, 1u);
}

TEST_F(QtFileDialogTest, SaveOverAnExistingFileAsksFirst) {
    const QString existing = dir.filePath("stary.kul");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    OnNextModal([this](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        OnNextModal(
            [](QWidget* question) {
                auto* box = qobject_cast<QMessageBox*>(question);
                ASSERT_NE(box, nullptr);
                box->button(QMessageBox::Yes)->click();
            },
            chooser);
        Choose(chooser, "stary.kul");
    });
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(QFileInfo(file).canonicalFilePath(), QFileInfo(existing).canonicalFilePath());
}

TEST_F(QtFileDialogTest, OpenGivesTheFullPathAndCancelGivesNothing) {
    const QString existing = dir.filePath("układ.kul");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    OnNextModal([this](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(chooser->windowTitle(), QString::fromUtf8("Otwórz"));
        Choose(chooser, QString::fromUtf8("układ.kul"));
    });
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(QFileInfo(QString::fromUtf8(file)).canonicalFilePath(),
              QFileInfo(existing).canonicalFilePath());

    file[0] = '\0';
    OnNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_FALSE(GetOpenFileName(&ofn));
}
