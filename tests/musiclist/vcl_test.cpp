// The form framework's string lists, file names, radio buttons and exception routing.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "platform/vcl/script.h"
#include "platform/vcl/vcl.h"
#include "temp_folder.h"

namespace {

// Copies the list's items in order into a vector so that gtest can compare and print them.
std::vector<std::string> Items(const TStrings& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i) {
        items.push_back(list.Strings(i));
    }
    return items;
}

TEST(StringList, LoadFromFileSplitsAtEveryLineEndWithoutTrailingItem)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> items;
    };
    // A CR, an LF or a CRLF each end one line. A final line end adds no empty item, so "\r\n"
    // alone gives one empty item and an empty file gives none. The NUL and 0xE9 bytes are kept.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"", {}},
        {std::string("n\0ul\xe9\n", 6), {std::string("n\0ul\xe9", 5)}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        TStringList list;
        list.LoadFromFile(folder.Write("list.txt", c.bytes));
        EXPECT_EQ(Items(list), c.items);
    }
}

TEST(StringList, SaveToFileEndsEveryLineWithCrLf)
{
    TempFolder folder;
    TStringList list;
    // An empty list writes an empty file, with no line end.
    list.SaveToFile(folder.Path("empty.txt"));
    EXPECT_EQ(folder.Read("empty.txt"), "");
    list.Add("a");
    list.Add("");
    list.Add("C:\\b\xe9.ogg");
    list.SaveToFile(folder.Path("three.txt"));
    // Every item, the last and the empty one included, is followed by CRLF, and the bytes are kept
    // as they are.
    EXPECT_EQ(folder.Read("three.txt"), "a\r\n\r\nC:\\b\xe9.ogg\r\n");
}

TEST(StringList, FileErrorsRaiseAndChangeNothing)
{
    TempFolder folder;
    TStringList list;
    list.Add("kept");
    EXPECT_THROW(list.LoadFromFile(folder.Path("missing.txt")), EFOpenError);
    // The failed load leaves the items from before it in place.
    EXPECT_EQ(Items(list), std::vector<std::string>{"kept"});

    std::filesystem::create_directory(folder.Path("folder.txt"));
    // Saving onto a folder or into a folder that does not exist both raise EFCreateError.
    EXPECT_THROW(list.SaveToFile(folder.Path("folder.txt")), EFCreateError);
    EXPECT_THROW(list.SaveToFile(folder.Path("no/such/dir.txt")), EFCreateError);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("folder.txt")));
    // The one entry is the folder made above, so neither failed save left a file.
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(FileNames, ChangeFileExtReplacesTheExtensionOfTheNameOnly)
{
    struct Case {
        std::string name;
        std::string ext;
        std::string result;
    };
    // A dot in a folder name is not an extension, only the last extension of a name is replaced,
    // and the case of the result comes from the new extension.
    const Case cases[] = {
        {"x.txt", ".kzl", "x.kzl"},
        {"/m/p.m3u", ".kzp", "/m/p.kzp"},
        {"/m/mix", ".kzp", "/m/mix.kzp"},
        {"/m.d/mix", ".kzp", "/m.d/mix.kzp"},
        {"a.tar.gz", ".kzl", "a.tar.kzl"},
        {"/m/p.M3U", ".m3u", "/m/p.m3u"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChangeFileExt(c.name, c.ext), c.result) << c.name;
    }
}

// Radio buttons on one form, counting their click handlers.
class RadioTest : public ::testing::Test {
protected:
    // Both buttons share one parent, so checking one unchecks the other. Each handler records
    // which button it was called for, and b's handler throws while throwFromB_ is set.
    void SetUp() override
    {
        vcl::script::Start();
        form_ = new TForm(nullptr);
        a_ = new TRadioButton(form_);
        b_ = new TRadioButton(form_);
        a_->SetParent(form_);
        b_->SetParent(form_);
        a_->OnClick = [this](TObject* sender) { clicks_.push_back(sender == a_ ? 'a' : 'b'); };
        b_->OnClick = [this](TObject* sender) {
            clicks_.push_back(sender == a_ ? 'a' : 'b');
            if (throwFromB_) {
                throw Exception("from b");
            }
        };
    }
    void TearDown() override
    {
        delete form_;
        vcl::script::Stop();
    }
    static QRadioButton* Qt(TRadioButton* r) { return static_cast<QRadioButton*>(r->Widget()); }

    TForm* form_ = nullptr;
    TRadioButton* a_ = nullptr;
    TRadioButton* b_ = nullptr;
    std::string clicks_;
    bool throwFromB_ = false;
};

TEST_F(RadioTest, ClickRunsWhenTheButtonBecomesCheckedByCodeOrUser)
{
    // The second SetChecked and the click on a, which is already checked, run nothing. The handler
    // runs only when a button changes to checked.
    a_->SetChecked(true);
    a_->SetChecked(true);
    Qt(a_)->click();
    EXPECT_EQ(clicks_, "a");
    Qt(b_)->click();
    EXPECT_TRUE(b_->Checked());
    EXPECT_FALSE(a_->Checked());
    // Checking from code runs the handler too, giving "aba".
    a_->SetChecked(true);
    EXPECT_EQ(clicks_, "aba");
}

TEST_F(RadioTest, HandlerExceptionReachesTheCodeThatCheckedTheButton)
{
    throwFromB_ = true;
    // From code inside another handler: the exception reaches that handler.
    bool reachedCaller = false;
    // Inside RunHandler the exception from b's handler goes back to the code that called
    // SetChecked, and no box is shown.
    vcl::RunHandler([&] {
        try {
            b_->SetChecked(true);
        } catch (const Exception& e) {
            reachedCaller = e.Message == "from b";
        }
    });
    EXPECT_TRUE(reachedCaller);
    EXPECT_TRUE(vcl::script::Record().empty());

    // From the user: the standard exception box shows it.
    a_->SetChecked(true);
    Qt(b_)->click();
    ASSERT_EQ(vcl::script::Record().size(), 1u);
    EXPECT_EQ(vcl::script::Record()[0].kind, vcl::script::Shown::ExceptionBox);
    EXPECT_EQ(vcl::script::Record()[0].text, "from b");
}

} // namespace
