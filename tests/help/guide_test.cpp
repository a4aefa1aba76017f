// The guide: found in the data folder in the language in use, else in Polish; opened in the
// desktop's browser, or a box says where it is.
#include "app_fixture.h"

#include "help/guide.h"
#include "i18n/i18n.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const fs::path kData(KULMERA_TEST_PICTURES);

TEST(GuideFile, IsTheLanguagesElseThePolishOne) {
    const fs::path polish = kData / "pomoc" / "kulmera.html";
    ASSERT_TRUE(fs::exists(polish)) << "the build writes the guide into " << kData;
    // This folder must not exist, since it stands for a data folder without a guide.
    const fs::path nowhere = fs::temp_directory_path() / "kulmera-no-such-folder";
    EXPECT_EQ(GuideFile({kData}, "pl"), polish);
    EXPECT_EQ(GuideFile({kData}, "en"), kData / "pomoc" / "en" / "kulmera.html");
    EXPECT_EQ(GuideFile({kData}, "xx"), polish);
    // A folder without the guide is passed over and the search goes on to the next. When none has
    // it, the result is an empty path.
    EXPECT_EQ(GuideFile({nowhere, kData}, "en"), kData / "pomoc" / "en" / "kulmera.html");
    EXPECT_EQ(GuideFile({nowhere}, "pl"), fs::path());
    EXPECT_EQ(GuideFile({}, "pl"), fs::path());
}

// The language is state shared by the whole program. TearDown sets it back to Polish, so a test
// that switches it, even one that stops early, does not affect those after it.
class GuideTest : public AppTest {
protected:
    void TearDown() override {
        AppTest::TearDown();
        i18n::SetLanguage("pl");
    }
};

TEST_F(GuideTest, OpensInTheBrowserInTheLanguageInUse) {
    Start();
    // The language changes between the two calls with no restart, so ShowGuide must look it up
    // each time.
    i18n::SetLanguage("en");
    ShowGuide(wnd().HWindow, {kData});
    i18n::SetLanguage("pl");
    ShowGuide(wnd().HWindow, {kData});
    // This stops the test before the indexing below if a document is absent.
    ASSERT_EQ(host().opened_documents().size(), 2u);
    EXPECT_EQ(fs::path(host().opened_documents()[0]), kData / "pomoc" / "en" / "kulmera.html");
    EXPECT_EQ(fs::path(host().opened_documents()[1]), kData / "pomoc" / "kulmera.html");
    EXPECT_TRUE(host().boxes().empty());
}

TEST_F(GuideTest, WhatCannotBeShownIsToldInABox) {
    Start();
    // The answer is readied before the call that raises the box.
    host().answer_box(IDOK);
    // With no folders there is no file to find, which gives the first message. The second needs a
    // guide that is found but fails to open.
    ShowGuide(wnd().HWindow, {});
    host().open_documents(false);
    host().answer_box(IDOK);
    ShowGuide(wnd().HWindow, {kData});
    const auto& boxes = host().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Nie znaleziono przewodnika po programie: w katalogu danych programu "
                             "nie ma pliku pomoc/kulmera.html.");
    EXPECT_EQ(boxes[1].text, "Nie można otworzyć przewodnika w przeglądarce. Przewodnik jest w "
                             "pliku:\n" +
                                 (kData / "pomoc" / "kulmera.html").string());
    for (const auto& box : boxes) {
        EXPECT_EQ(box.caption, "Pomoc");
        EXPECT_EQ(box.style, MB_OK | MB_ICONINFORMATION);
    }
}

// "Pomoc" -> "Jak korzystać z programu" is command 104: the guide of the program's own data
// folders, which a test program has none of.
TEST_F(GuideTest, TheHelpMenuShowsTheGuide) {
    Start();
    host().answer_box(IDOK);
    ASSERT_TRUE(host().choose_menu({4, 0}));
    RunSteps(0);
    // Either outcome proves that the menu command reached the guide: a document opened, or the box
    // with its caption.
    const bool shown = host().opened_documents().size() == 1 ||
                       (host().boxes().size() == 1 && host().boxes()[0].caption == "Pomoc");
    EXPECT_TRUE(shown);
}

} // namespace
