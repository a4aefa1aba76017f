// Message boxes with their buttons in the program's language, and the file choosers, through the
// Win16 calls.
#include "qt_fixture.h"

#include "i18n/i18n.h"
#include "platform/host/qt/file_dialog.h"
#include "platform/host/qt/qt_language.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using qt_test::OnNextModal;
using qt_test::QtHostTest;

namespace {

// The box's button texts without their mnemonic marks, in the box's order.
QStringList ButtonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons())
        texts << b->text().remove(QLatin1Char('&'));
    // Sorting makes the comparison independent of the order in which a box hands out its buttons,
    // so an expected list has to be sorted too: "No" before "Yes", "Anuluj" before "OK".
    texts.sort();
    return texts;
}

// Qt in English for one test: its catalogue and its locale follow the program's language.
class InEnglish {
public:
    // The order counts: InstallQtLanguage brings Qt into line with the language that i18n holds at
    // that moment, so SetLanguage has to come first.
    InEnglish() {
        i18n::SetLanguage("en");
        kulmera::qt::InstallQtLanguage();
    }
    // Goes back to Polish, not to whatever language was set before. As a destructor it also runs
    // when a failed ASSERT leaves the test early, so the Polish tests that follow do not meet
    // English texts.
    ~InEnglish() {
        i18n::SetLanguage("pl");
        kulmera::qt::InstallQtLanguage();
    }
};

} // namespace

TEST_F(QtHostTest, MessageBoxesSpeakEnglishInEnglish) {
    MakeWindow();
    // It needs a name to live until the end of the test: an unnamed temporary would be destroyed
    // within this statement, and Polish would be back before the first box.
    const InEnglish english;
    for (const auto& [style, buttons] :
         {std::pair{MB_YESNO, QStringList{"No", "Yes"}},
          std::pair{MB_YESNOCANCEL, QStringList{"Cancel", "No", "Yes"}},
          std::pair{MB_OK, QStringList{"OK"}}}) {
        // Set up before MessageBox is called, because that call does not return until the box is
        // closed. The list is captured by a copy of its own, since C++17 does not let a lambda
        // capture a structured binding directly.
        OnNextModal([buttons = buttons](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(ButtonTexts(box), buttons);
            // Escape has to close all three boxes, the one without a Cancel button and the one
            // with OK alone included. What it answers is checked in the Polish test.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        MessageBox(window, "Quit?", "Kulmera", style);
    }
}

TEST_F(QtHostTest, MessageBoxesSpeakPolishAndAnswerTheButtonChosen) {
    MakeWindow();
    struct Case {
        UINT style;
        QStringList buttons; // sorted
        // Read only when `escape` is false, and then it must be a button that `style` gives:
        // button() returns null for one that the box does not have. Rows with Escape hold
        // NoButton.
        QMessageBox::StandardButton press;
        bool escape; // press Escape instead
        int answer;
        // NoIcon belongs to a style without an icon flag, as in the row with MB_YESNO alone.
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
        // Taking `c` by reference is enough: the box is answered inside the MessageBox call below,
        // before the loop moves on to the next case.
        OnNextModal([&c](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(ButtonTexts(box), c.buttons);
            EXPECT_EQ(box->icon(), c.icon);
            // The text is passed in as UTF-8 bytes, so the Polish letters must arrive decoded and
            // not as one character for each byte.
            EXPECT_EQ(box->text(), QString::fromUtf8("Czy chcesz zakończyć pracę z programem?"));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Kulmera"));
            if (c.escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(c.press)->click();
        });
        // The value returned is the Win16 code of the answer, not Qt's button: pressing
        // QMessageBox::Yes must come back as IDYES.
        EXPECT_EQ(MessageBox(window, "Czy chcesz zakończyć pracę z programem?", "Kulmera", c.style),
                  c.answer)
            << "style 0x" << std::hex << c.style;
    }
}

TEST(QtFileFilters, PatternsAreSaidOnceTheWayQtReadsThem) {
    FileDialogRequest request;
    // Each pair is a description and its patterns. A description that already ends in its own
    // pattern stays as it is, spaces included; any other gets the patterns appended in
    // parentheses, with the semicolons turned into spaces: "Systemy" with "*.kul;*.txt" becomes
    // "Systemy (*.kul *.txt)".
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

// Gives each test an OPENFILENAME ready for either chooser, opening in an empty temporary folder.
// The structure holds bare pointers into the fixture's members, which therefore have to stay in
// place and unchanged in size while a call runs. Tests alter only the fields they are about.
class QtFileDialogTest : public QtHostTest {
protected:
    void SetUp() override {
        QtHostTest::SetUp();
        MakeWindow();
        // A fatal failure here makes GoogleTest skip the test body, so no chooser is opened on a
        // folder that could not be made.
        ASSERT_TRUE(dir.isValid());
        ofn = OPENFILENAME{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = window;
        // Pairs of description and pattern, each string ended by a zero. The literal's own closing
        // zero follows the last written one, and this double zero ends the list.
        ofn.lpstrFilter = "Ładunki(*.kul)\0*.kul\0Wszystkie zbiory(*.*)\0*.*\0";
        // Filters are counted from 1, so this is "Ładunki(*.kul)" and the second would be 2.
        ofn.nFilterIndex = 1;
        // The buffer works both ways: what it holds at the call is the proposed name, and the
        // chosen path is written over it. It starts empty, and a test that calls a chooser twice
        // empties it in between.
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        // Kept in a member because the structure stores only the pointer from c_str(); a local
        // string would be gone before the test calls the chooser.
        initial = dir.path().toStdString();
        ofn.lpstrInitialDir = initial.c_str();
        // OFN_OVERWRITEPROMPT is not among the flags, yet the save tests expect the question about
        // replacing a file: it does not depend on that flag.
        ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    }

    // Types `name` into the chooser and confirms it.
    static void Choose(QFileDialog* chooser, const QString& name) {
        // The name is the one Qt gives the field in the dialog it draws itself; a native chooser
        // of the system has no such child.
        auto* edit = chooser->findChild<QLineEdit*>("fileNameEdit");
        // ASSERT_NE leaves the function with a plain return, which is why this helper returns
        // void.
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // GoogleTest builds a new fixture for each test, so each has a folder of its own, deleted with
    // its files when the fixture goes.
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
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link, and then the same folder has two spellings.
        EXPECT_EQ(QDir(chooser->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        Choose(chooser, "nowy.kul");
    });
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(QDir(QFileInfo(file).path()).canonicalPath(), QDir(dir.path()).canonicalPath());
    // nFileOffset is the index at which the name starts after its folder: in "/tmp/ab/nowy.kul" it
    // would be 8.
    EXPECT_STREQ(file + ofn.nFileOffset, "nowy.kul");
    EXPECT_EQ(ofn.nFilterIndex, 1u);
}

TEST_F(QtFileDialogTest, ANameWithoutExtensionTakesTheChosenFiltersOne) {
    // Given without a dot; the chooser has to put it in, so that "uklad" becomes "uklad.kul".
    ofn.lpstrDefExt = "kul";
    // "Ładunki(*.kul)" chosen: NAME.kul, and the question about replacing it is asked for
    // that file.
    {
        // The inner block closes the file before the chooser looks at the folder.
        QFile f(dir.filePath("uklad.kul"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    bool asked = false;
    OnNextModal([&](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        // The question comes up while the chooser is still open, in answer to the Return sent by
        // Choose, so its handler has to be in place before Choose is called.
        OnNextModal(
            [&](QWidget* question) {
                auto* box = qobject_cast<QMessageBox*>(question);
                ASSERT_NE(box, nullptr);
                asked = true;
                box->button(QMessageBox::Yes)->click();
            },
            chooser);
        Choose(chooser, "uklad");
    });
    ASSERT_TRUE(GetSaveFileName(&ofn));
    // Only "uklad.kul" exists, not "uklad". That the question came at all shows that the extension
    // was added before the check for an existing file.
    EXPECT_TRUE(asked);
    EXPECT_STREQ(file + ofn.nFileOffset, "uklad.kul");

    // "Wszystkie zbiory(*.*)" chosen: the name as typed.
    file[0] = '\0';
    // The same `ofn` serves again, with the extension "kul" still set; only the buffer was
    // emptied, so that the first path is not proposed.
    OnNextModal([&](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        // As the user chooses it: the filters' list, one down.
        auto* types = chooser->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        // The list stands on the first filter, so one step down reaches "Wszystkie zbiory(*.*)",
        // the last of the two.
        QTest::keyClick(types, Qt::Key_Down);
        ASSERT_EQ(chooser->selectedNameFilter(), chooser->nameFilters().back());
        Choose(chooser, "notatki");
    });
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_STREQ(file + ofn.nFileOffset, "notatki");
    // The choice made in the dialog is written back to the structure, again counted from 1.
    EXPECT_EQ(ofn.nFilterIndex, 2u);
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
    // canonicalFilePath is empty for a file that does not exist, so a wrong path cannot match the
    // file made above.
    EXPECT_EQ(QFileInfo(file).canonicalFilePath(), QFileInfo(existing).canonicalFilePath());
}

TEST_F(QtFileDialogTest, OpenGivesTheFullPathAndCancelGivesNothing) {
    // The letter "ł" is there on purpose of the check below: the path comes back in `file` as
    // UTF-8 and must be decoded as such to find the file.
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
    // Closing the chooser without a choice must make the call return FALSE.
    OnNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_FALSE(GetOpenFileName(&ofn));
}

TEST(QtFileSizes, SayTheirUnitInEnglishInEnglish) {
    const InEnglish english;
    // Below 1024 the bytes are counted out, with the English thousands separator; from 1024 on the
    // unit goes up by powers of 1024 with one decimal: 12345678 / 1048576 = 11.77, shown as 11.8
    // MB.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 bytes"},        {1, "1 byte"},    {2, "2 bytes"},        {22, "22 bytes"},
        {1023, "1,023 bytes"}, {1024, "1.0 kB"}, {12345678, "11.8 MB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(kulmera::qt::FileSizeText(bytes), QString::fromUtf8(text)) << bytes;
}

TEST(QtFileSizes, SayTheirUnitInPolish) {
    // The noun follows the Polish plural: "bajt" for 1, "bajty" for numbers ending in 2 to 4
    // except those ending in 12 to 14, "bajtów" for the rest. Hence 22 and 1023 take "bajty",
    // while 112 and 412 take "bajtów". Unlike in English, 1023 has no thousands separator.
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 bajtów"},       {1, "1 bajt"},       {2, "2 bajty"},       {4, "4 bajty"},
        {5, "5 bajtów"},       {12, "12 bajtów"},   {14, "14 bajtów"},    {22, "22 bajty"},
        {112, "112 bajtów"},   {412, "412 bajtów"}, {1023, "1023 bajty"}, {1024, "1,0 kB"},
        {12345678, "11,8 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kulmera::qt::FileSizeText(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

// The chooser's list once its folder has been read and its columns fitted.
struct ChooserList {
    // Both pointers belong to the chooser and are good only while it lives; they are null when it
    // has no such child.
    QFileSystemModel* model = nullptr;
    QTreeView* tree = nullptr;
    // A plain index, not a persistent one: use it at once, before the model changes again.
    QModelIndex root;
};

// `rows` is the least number of entries to wait for, so a caller passes what it has put in the
// folder. A timeout is recorded as a failure, but the list is still returned.
ChooserList WaitForList(QFileDialog* chooser, int rows) {
    ChooserList list{
        chooser->findChild<QFileSystemModel*>(), chooser->findChild<QTreeView*>("treeView"), {}};
    // Handed back with its null pointer for the caller to assert on, as there is nothing to wait
    // for.
    if (!list.model || !list.tree) return list;
    // QFileSystemModel reads folders in the background, so rows appear only while events are
    // processed, which qWaitFor does. The root is taken anew on each try, because the view may be
    // given another one meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        list.root = list.tree->rootIndex();
        return list.model->rowCount(list.root) >= rows;
    }));
    QTest::qWait(100); // the columns are fitted after the view has taken the rows in
    return list;
}

TEST_F(QtFileDialogTest, TheChooserSpeaksPolishAndShowsEveryColumnWhole) {
    {
        QFile f(dir.filePath(QString::fromUtf8("układ słoneczny.kul")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 412 bytes give a size text with the less obvious plural, "412 bajtów".
        f.write(QByteArray(412, 'x'));
    }
    // A folder beside the file makes the second row and puts a folder's texts through the width
    // check too.
    ASSERT_TRUE(QDir(dir.path()).mkdir("katalog"));
    OnNextModal([](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->viewMode(), QFileDialog::Detail);
        EXPECT_EQ(chooser->findChild<QLabel*>("lookInLabel")->text(), "Szukaj w:");
        EXPECT_EQ(chooser->findChild<QLabel*>("fileTypeLabel")->text(), "Pliki rodzaju:");
        const ChooserList list = WaitForList(chooser, 2);
        ASSERT_NE(list.tree, nullptr);
        QStringList headers;
        for (int c = 0; c < 4; c++)
            headers << list.model->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(headers, (QStringList{"Nazwa", "Rozmiar", "Rodzaj", "Data modyfikacji"}));

        // Looked up by path, so the test does not depend on how the list is sorted.
        const QModelIndex file = list.model->index(
            QDir(chooser->directory()).filePath(QString::fromUtf8("układ słoneczny.kul")));
        ASSERT_TRUE(file.isValid());
        EXPECT_EQ(kulmera::qt::FileListText(file.siblingAtColumn(1)),
                  QString::fromUtf8("412 bajtów"));
        // Only the shape is checked, as in 05.03.2024 09:07, because the time is that of the file
        // just made.
        EXPECT_TRUE(QRegularExpression(R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d$)")
                        .match(kulmera::qt::FileListText(file.siblingAtColumn(3)))
                        .hasMatch())
            << kulmera::qt::FileListText(file.siblingAtColumn(3)).toStdString();

        // Every text fits its column, the name's included, at the dialog's own size.
        QStyleOptionViewItem option;
        // Takes over the view's font and style state, so that the size hints below are measured as
        // the view itself would draw the cells.
        option.initFrom(list.tree);
        const int used = list.tree->header()->length();
        // The columns together must not be wider than the visible area, or the last would be
        // reached only by scrolling.
        EXPECT_LE(used, list.tree->viewport()->width());
        for (int row = 0; row < list.model->rowCount(list.root); row++)
            for (int c = 0; c < 4; c++) {
                const QModelIndex cell = list.model->index(row, c, list.root);
                EXPECT_GE(list.tree->header()->sectionSize(c),
                          list.tree->itemDelegate()->sizeHint(option, cell).width())
                    << "row " << row << ", column " << c << ": "
                    << kulmera::qt::FileListText(cell).toStdString();
            }
        chooser->reject();
    });
    EXPECT_FALSE(GetOpenFileName(&ofn));
}

TEST_F(QtFileDialogTest, TheChooserSpeaksEnglishInEnglish) {
    {
        QFile f(dir.filePath("system.kul"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(412, 'x'));
    }
    // Set before the chooser is opened, and alive until GetOpenFileName has returned, since the
    // handler runs inside that call.
    const InEnglish english;
    OnNextModal([](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->windowTitle(), "Open");
        EXPECT_EQ(chooser->findChild<QLabel*>("lookInLabel")->text(), "Look in:");
        EXPECT_EQ(chooser->findChild<QLabel*>("fileTypeLabel")->text(), "Files of type:");
        const ChooserList list = WaitForList(chooser, 1);
        ASSERT_NE(list.tree, nullptr);
        const QModelIndex file =
            list.model->index(QDir(chooser->directory()).filePath("system.kul"));
        ASSERT_TRUE(file.isValid());
        EXPECT_EQ(kulmera::qt::FileListText(file.siblingAtColumn(1)), "412 bytes");
        chooser->reject();
    });
    EXPECT_FALSE(GetOpenFileName(&ofn));
}

// A folder's name and Enter opens the folder; the completer's list of names, shown while the
// name was typed, does not stay open over the dialog.
TEST_F(QtFileDialogTest, AFolderEnteredByNameLeavesNoListOpen) {
    // The inner folder gives "katalog" one entry, which the second WaitForList needs to see before
    // it goes on.
    ASSERT_TRUE(QDir(dir.path()).mkpath("katalog/dalej"));
    OnNextModal([](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        WaitForList(chooser, 1);
        auto* edit = chooser->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(edit && edit->completer());
        QAbstractItemView* names = edit->completer()->popup();
        // Real key clicks, unlike the setText in Choose: the completer opens its list in answer to
        // typing.
        QTest::keyClicks(edit, "katalog");
        ASSERT_TRUE(QTest::qWaitFor([names] { return names->isVisible(); }));
        // The open list takes the keys.
        QTest::keyClick(names, Qt::Key_Return);
        // The folder may change only after further events, so this is waited for and not checked
        // at once.
        EXPECT_TRUE(
            QTest::qWaitFor([chooser] { return chooser->directory().dirName() == "katalog"; }));
        WaitForList(chooser, 1);
        // That something does not appear cannot be waited for; this pause gives a late list the
        // time to show itself.
        QTest::qWait(200);
        EXPECT_FALSE(names->isVisible());
        // The typed name has done its work by opening the folder and must not stay as a file name
        // inside it.
        EXPECT_EQ(edit->text(), "");
        chooser->reject();
    });
    EXPECT_FALSE(GetOpenFileName(&ofn));
}

// Qt keeps the confirm button disabled for a name longer than the file system takes: Enter
// says why, and the dialog stays open with the name as typed.
TEST_F(QtFileDialogTest, ANameTooLongForTheFileSystemIsTold) {
    // 256 letters and ".kul" make 260 bytes, over the limit of 255 that the message names.
    const QString name = QString(256, QLatin1Char('a')) + ".kul";
    // Stays empty if no box comes up, and the comparison at the end then fails.
    QString told;
    OnNextModal([&](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        OnNextModal(
            [&](QWidget* question) {
                auto* box = qobject_cast<QMessageBox*>(question);
                ASSERT_NE(box, nullptr);
                // The text is copied before accept(), since the box need not outlive its closing.
                told = box->text();
                box->accept();
            },
            chooser);
        Choose(chooser, name);
        EXPECT_TRUE(chooser->isVisible());
        EXPECT_EQ(chooser->findChild<QLineEdit*>("fileNameEdit")->text(), name);
        chooser->reject();
    });
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_EQ(told, QString::fromUtf8(
                        "Nazwa jest zbyt długa: system plików przyjmuje nazwy do 255 bajtów."));
}

// The program keeps nothing between runs: the choosers write no settings file. This test
// program runs with a HOME of its own, empty at its start.
TEST_F(QtFileDialogTest, NoSettingsFileIsWritten) {
    // Both choosers are opened and dismissed, as either could save its state on closing.
    for (const bool save : {false, true}) {
        OnNextModal([](QWidget* modal) {
            auto* chooser = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(chooser, nullptr);
            // With 0 rows the wait for entries is met at once, and what remains is the short pause
            // for the columns.
            WaitForList(chooser, 0);
            chooser->reject();
        });
        EXPECT_FALSE(save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn));
    }
    QStringList written;
    // Hidden is needed because settings usually lie under a folder whose name starts with a dot,
    // such as .config.
    for (QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        // Qt files the settings of its own dialogs under the name QtProject; other files in HOME
        // are no concern of this test.
        if (path.contains(QLatin1String("QtProject"))) written << path;
    }
    EXPECT_TRUE(written.isEmpty()) << written.join(' ').toStdString();
}
