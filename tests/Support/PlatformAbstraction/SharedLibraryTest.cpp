/*
 * Loads shared libraries through SharedLibrary, from a single path or from a list of candidates
 * filtered by a predicate, and checks which one is kept and how failures are reported. Errors
 * carry a message key and the affected paths, quoted in the form that Escape produces. The tests
 * need libodbc.so.2 and libiodbc.so.2 to be loadable.
 */
#include <dlfcn.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/SharedLibrary.h"
#include "Support/SupportException.h"

using namespace Vireo::Support;

namespace
{
    // Refuses the first library it is shown.
    class RefuseFirst : public SharedLibrary::Predicate
    {
    public:
        // The increment yields the old value: 0 on the first call, which refuses, and nonzero
        // afterwards, which accepts.
        bool IsAcceptable(const SharedLibrary&) const override
        {
            return 0 != m_seen++;
        }
        // Mutable because IsAcceptable is const but has to count its calls.
        mutable int m_seen = 0;
    };
}

TEST(SharedLibrary, NoCandidateLoadsGivesTheQuotedTriedNames)
{
    const std::vector<vireo_wstring> candidates = { vireo_wstring(L"libvireo-absent-1.so"),
                                                    vireo_wstring(L"libvireo\"absent-2.so") };
    try
    {
        SharedLibrary library(candidates, SharedLibrary::Predicate(), nullptr);
        ADD_FAILURE() << "loaded";
    }
    catch (const SupportException& e)
    {
        EXPECT_EQ("LibsLoadErr", e.GetMessageKeyOrText().GetAsUTF8());
        // Stops the test if the count is wrong, since element 0 is read next without a bounds
        // check.
        ASSERT_EQ(1u, e.GetMessageParams().size());
        EXPECT_EQ("\"libvireo-absent-1.so\", \"libvireo\"\"absent-2.so\"",
                  e.GetMessageParams()[0].GetAsUTF8());
    }
}

TEST(SharedLibrary, ARefusedCandidateIsClosedAndTheNextTried)
{
    RefuseFirst predicate;
    const std::vector<vireo_wstring> candidates = { vireo_wstring(L"libodbc.so.2"),
                                                    vireo_wstring(L"libiodbc.so.2") };
    SharedLibrary library(candidates, predicate, nullptr);
    EXPECT_EQ("libiodbc.so.2", library.GetSharedLibraryPath().GetAsUTF8());
    EXPECT_NE(nullptr, library.GetSymbol("iodbc_version", false));
    EXPECT_EQ(nullptr, library.GetSymbol("vireo_absent_symbol", false));
    try
    {
        // With true, a missing symbol raises an error; with false, as above, it gives a null
        // pointer.
        library.GetSymbol("vireo_absent_symbol", true);
        ADD_FAILURE() << "found";
    }
    catch (const SupportException& e)
    {
        EXPECT_EQ("LibFunctLoadErr", e.GetMessageKeyOrText().GetAsUTF8());
        EXPECT_EQ("\"libiodbc.so.2\"", e.GetMessageParams().at(0).GetAsUTF8());
    }
}

TEST(SharedLibrary, SinglePathErrorsAndTheStaticOpen)
{
    try
    {
        SharedLibrary library(vireo_wstring(L"libvireo-absent.so"), nullptr);
        ADD_FAILURE() << "loaded";
    }
    catch (const SupportException& e)
    {
        EXPECT_EQ("LibLoadErr", e.GetMessageKeyOrText().GetAsUTF8());
        EXPECT_EQ("\"libvireo-absent.so\"", e.GetMessageParams().at(0).GetAsUTF8());
    }
    // The static call reports failure with a null handle instead of an exception, and a handle it
    // returns is closed by the caller.
    EXPECT_EQ(nullptr, SharedLibrary::dlopen("libvireo-absent.so", RTLD_LAZY));
    void* handle = SharedLibrary::dlopen("libodbc.so.2", RTLD_LAZY);
    ASSERT_NE(nullptr, handle);
    dlclose(handle);
}

TEST(SharedLibrary, EscapeQuotesPathsAndDoublesInnerQuotes)
{
    // A null path gives an unquoted marker, which sets it apart from an empty path, shown as two
    // quotes. In the last row the 3 characters become 7: each inner quote is doubled, giving 5,
    // and the enclosing pair adds 2.
    const struct
    {
        const char* m_name;
        vireo_wstring m_path;
        const char* m_expected;
    } cases[] = {
        { "null", vireo_wstring(), "<NULL>" },
        { "empty", vireo_wstring(L""), "\"\"" },
        { "plain", vireo_wstring(L"/opt/a b.so"), "\"/opt/a b.so\"" },
        { "one inner quote", vireo_wstring(L"a\"b"), "\"a\"\"b\"" },
        { "quotes at both ends", vireo_wstring(L"\"x\""), "\"\"\"x\"\"\"" },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.m_name);
        EXPECT_EQ(testCase.m_expected, SharedLibrary::Escape(testCase.m_path).GetAsUTF8());
    }
}
