// The common file dialogs: what the host is asked and what the caller gets back.
#include "tests/user/fixture.h"

#include <cstring>
#include <filesystem>

namespace {

// The program's set-up: two filter pairs, the first preselected, an empty starting name.
struct Dialog {
    // The OPENFILENAME below holds pointers to these arrays, so a copied Dialog would still read
    // and write the buffers of the object it was copied from.
    char file[256] = "";
    char title[256] = "";
    char filter[256];
    OPENFILENAME ofn{};
    explicit Dialog(const char* initial_dir = "") {
        // The list ends at an empty string: the written \0 closes the last pattern and the
        // literal's own terminator supplies the second null. Copying by sizeof takes both, where a
        // string copy would stop after the first label.
        const char pairs[] = "Ładunki(*.kul)\0*.kul\0Wszystkie zbiory(*.*)\0*.*\0";
        std::memcpy(filter, pairs, sizeof pairs);
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFilter = filter;
        // Counted from 1, while the host counts from 0: this 1 reaches the request as filter_index
        // 0.
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        ofn.lpstrInitialDir = initial_dir;
        ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    }
};

TEST_F(UserTest, TheRequestCarriesFiltersDirectoryAndName) {
    Dialog d;
    host.answer_file("/home/ala/układy/słońce.kul");
    ASSERT_TRUE(GetOpenFileName(&d.ofn));
    ASSERT_EQ(host.file_requests().size(), 1u);
    const FileDialogRequest& r = host.file_requests()[0];
    EXPECT_FALSE(r.save);
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0].first, "Ładunki(*.kul)");
    EXPECT_EQ(r.filters[0].second, "*.kul");
    EXPECT_EQ(r.filters[1].second, "*.*");
    EXPECT_EQ(r.filter_index, 0);
    // An empty starting directory is sent to the host as the current directory, not as an empty
    // string.
    EXPECT_EQ(r.initial_dir, std::filesystem::current_path().string());
    EXPECT_EQ(r.file_name, "");
    EXPECT_EQ(r.flags, d.ofn.Flags);

    EXPECT_STREQ(d.file, "/home/ala/układy/słońce.kul");
    EXPECT_STREQ(d.title, "słońce.kul");
    // Both offsets count bytes, not letters. With two bytes for each Polish letter here, the
    // folder part takes 18 bytes, so the name starts at 18 and its extension at 27.
    EXPECT_STREQ(d.file + d.ofn.nFileOffset, "słońce.kul");
    EXPECT_STREQ(d.file + d.ofn.nFileExtension, "kul");
    EXPECT_EQ(d.ofn.nFilterIndex, 1u);
}

TEST_F(UserTest, SaveDialogsAndTheAnswersBack) {
    struct Case {
        const char* name;
        std::optional<std::string> answer; // nullopt: cancelled
        // The limit includes the terminating null: "/a/bc" needs 5 + 1 = 6 bytes and fits,
        // "/a/bcd" needs 7 and does not.
        DWORD max_file;
        BOOL ok;
        // Without an extension the offset must lead to an empty string; an offset of 0 would
        // compare as the whole path and fail.
        const char* extension; // what nFileExtension points at
    };
    const Case cases[] = {
        {"a new name", "/home/ala/nowy.kul", 256, TRUE, "kul"},
        {"no extension", "/home/ala/bez", 256, TRUE, ""},
        {"cancelled", std::nullopt, 256, FALSE, nullptr},
        {"exactly fits", "/a/bc", 6, TRUE, ""},
        {"one byte short", "/a/bcd", 6, FALSE, nullptr},
    };
    for (const Case& c : cases) {
        Dialog d;
        d.ofn.nMaxFile = c.max_file;
        if (c.answer)
            host.answer_file(*c.answer, 1);
        else
            host.cancel_file();
        EXPECT_EQ(GetSaveFileName(&d.ofn), c.ok) << c.name;
        // One host serves the whole loop and its requests pile up, so the latest is the one for
        // this case.
        EXPECT_TRUE(host.file_requests().back().save) << c.name;
        // A name that does not fit is told apart from a cancel.
        EXPECT_EQ(CommDlgExtendedError(), !c.ok && c.answer ? FNERR_BUFFERTOOSMALL : 0u) << c.name;
        // Failed cases stop here because a cancelled one has no answer to dereference and their
        // extension is null.
        if (!c.ok) {
            EXPECT_STREQ(d.file, "") << c.name; // untouched
            continue;
        }
        EXPECT_EQ(std::string(d.file), *c.answer) << c.name;
        EXPECT_STREQ(d.file + d.ofn.nFileExtension, c.extension) << c.name;
        // The host answered with 0-based index 1, which comes back as 2.
        EXPECT_EQ(d.ofn.nFilterIndex, 2u) << c.name; // the pair chosen last
    }
}

TEST_F(UserTest, ADefaultExtensionFollowsTheFilterChosen) {
    struct Case {
        const char* answer;
        int filter; // 0-based, as the host answers it
        const char* def_ext;
        const char* path;
    };
    const Case cases[] = {
        {"/home/ala/uklad", 0, "kul", "/home/ala/uklad.kul"},     // "*.kul" chosen
        {"/home/ala/uklad", 1, "kul", "/home/ala/uklad"},         // "*.*": as typed
        {"/home/ala/uklad.txt", 0, "kul", "/home/ala/uklad.txt"}, // an extension of its own
        {"/home/ala/uklad.kul", 0, "kul", "/home/ala/uklad.kul"},
        {"/home/ala.d/uklad", 0, "kul", "/home/ala.d/uklad.kul"}, // a dot in a folder only
        {"/home/ala/uklad", 0, nullptr, "/home/ala/uklad"},       // none asked for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Dialog d;
        d.ofn.lpstrDefExt = c.def_ext;
        host.answer_file(c.answer, c.filter);
        ASSERT_TRUE(GetSaveFileName(&d.ofn));
        EXPECT_STREQ(d.file, c.path);
        // A null default extension must arrive as an empty string; comparing a string with a null
        // pointer would be undefined.
        EXPECT_EQ(host.file_requests().back().default_ext, c.def_ext ? c.def_ext : "");
    }

    FileDialogRequest request;
    request.default_ext = "kul";
    request.filters = {{"a", "*.kul"}, {"b", "*.*"}, {"c", "*.kul;*.txt"}, {"d", "*"}};
    EXPECT_EQ(FileDialogExtension(request, 0), "kul");
    EXPECT_EQ(FileDialogExtension(request, 1), "");
    EXPECT_EQ(FileDialogExtension(request, 2), "kul"); // several patterns: the default
    // A bare "*" is not treated like "*.*": it keeps the default extension.
    EXPECT_EQ(FileDialogExtension(request, 3), "kul");
    EXPECT_EQ(FileDialogExtension(request, 7), "kul"); // no such pair
    // With the default cleared, "*.kul" yields nothing, so the pattern alone never supplies an
    // extension here.
    request.default_ext.clear();
    EXPECT_EQ(FileDialogExtension(request, 0), "");
}

TEST_F(UserTest, ARelativeInitialDirectoryIsMadeAbsolute) {
    Dialog d("dane");
    host.cancel_file();
    EXPECT_FALSE(GetOpenFileName(&d.ofn));
    // The request is recorded even though the dialog was cancelled, and index 0 is this test's own
    // because each test gets a new host.
    EXPECT_EQ(host.file_requests()[0].initial_dir,
              (std::filesystem::current_path() / "dane").string());
}

} // namespace
