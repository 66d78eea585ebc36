// Posting into a handle's diagnostic area: every posting form, the ODBC 2.x
// SQLSTATEs, parameter-set mapping, the shared truncation text and copying
// records between managers.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/DataWarningOrError.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "ODBC/ParameterSets.h"
#include "Support/ErrorException.h"

using namespace Vireo::Support;
using namespace Vireo::ODBC;
using namespace DiagTestDoubles;

namespace
{
    // Posts records into a TestDiagManager and reads them back through helpers such as CountOf,
    // ReadRec and GetValueOf, checking SQLSTATE, text, native code, row and column. The fixture
    // joins one manager to a source that renders text as locale:key(params) and counts lookups by
    // key; tests that need a second manager or another source build their own. Records come back
    // in row order rather than posting order, so the record numbers in the checks depend on the
    // rows posted. ODBC version, locale and registered parameter-set mapper are state of the
    // manager and shape what is posted or shown afterwards, so the order of set-up calls within a
    // test matters.
    const vireo_wstring TRUNC_KEY(L"StrRightTruncWarn");

    // GoogleTest builds a new fixture for each test, so versions, locales, mappers and load counts
    // do not carry over from one test to the next.
    class DiagManagerPostingTest : public testing::Test
    {
    protected:
        Utf16Platform m_platform;
        // Must stay declared before m_manager, which is constructed with it: members are built in
        // declaration order and destroyed in reverse, so the source outlives the manager.
        RenderingMessageSource m_source;
        TestDiagManager m_manager{ m_source };
    };

    // One posting call and what the single record it leaves must read back as.
    struct PostingRow
    {
        const char* m_name;
        // Takes the manager as an argument so that the loop can hand each row a fresh one. The
        // lambdas capture the test's locals by reference and must not outlive them.
        std::function<void(DiagManager&)> m_post;
        const char* m_sqlState;
        const char* m_subclassOrigin; // follows the DiagState of the record
        const char* m_message;
        SQLINTEGER m_native;
        // -1 stands for a record without a row number; m_column uses -1 in the same way.
        SQLLEN m_row;
        SQLINTEGER m_column;
        // Decides both flag checks: an error must set HasError and leave HasWarning unset, a
        // warning the reverse.
        bool m_isError;
    };

    TEST_F(DiagManagerPostingTest, EveryPostingForm)
    {
        // Two parameters make the rendered text show whether they were passed on: "GenErr(a,b)"
        // with them, "GenErr()" without.
        const std::vector<vireo_wstring> params = { vireo_wstring("a"), vireo_wstring("b") };
        const vireo_wstring genErr(L"GenErr");
        const vireo_wstring warn(L"Warn");
        // Carries its own row 4 and column 2. The postings that take just an exception must pick
        // them up from it, since the caller gives no position.
        const ErrorException keyed(DIAG_INVALID_CURSOR_STATE, ODBC_ERROR, genErr, params, 4, 2);
        // Holds a SQLSTATE of its own instead of a DiagState, and no parameters, so its text
        // renders as "GenErr()".
        const ErrorException custom(SQLState("ZZ001"), ODBC_ERROR, genErr, 5, 6);
        // Has finished text and native code 99, so neither comes from the message source. No
        // position is given, and row and column read back as -1.
        const ErrorException preformatted(true, DIAG_GENERAL_ERROR, 99, vireo_wstring("ready"));

        // The subclass origin depends on how the state was given, not on its five characters:
        // HY109 posted as a DiagState reads "ODBC 3.0", while the same HY109 posted as an SQLState
        // reads "ISO 9075". Where an exception with a custom SQLSTATE is posted as a warning with
        // DIAG_ERR_IN_ROW, the record keeps ZZ001 but takes the origin of the DiagState. Native
        // codes 11 and 12 are what the source gives for GenErr and Warn.
        const PostingRow rows[] = {
            { "PostError(ErrorException)", [&](DiagManager& m) { m.PostError(keyed); }, "24000",
              "ISO 9075", "en-US:GenErr(a,b)", 11, 4, 2, true },
            { "PostError(ErrorException) custom", [&](DiagManager& m) { m.PostError(custom); },
              "ZZ001", "ISO 9075", "en-US:GenErr()", 11, 5, 6, true },
            { "PostError(ErrorException) preformatted",
              [&](DiagManager& m) { m.PostError(preformatted); }, "HY000", "ISO 9075", "ready",
              99, -1, -1, true },
            { "PostError(DiagState, params)",
              [&](DiagManager& m)
              { m.PostError(DIAG_INVALID_CURSOR_POS, ODBC_ERROR, genErr, params, 7, 8); },
              "HY109", "ODBC 3.0", "en-US:GenErr(a,b)", 11, 7, 8, true },
            { "PostError(DiagState)",
              [&](DiagManager& m) { m.PostError(DIAG_GENERAL_ERROR, ODBC_ERROR, genErr, -1, 3); },
              "HY000", "ISO 9075", "en-US:GenErr()", 11, -1, 3, true },
            { "PostError(SQLState, params)",
              [&](DiagManager& m)
              { m.PostError(SQLState("HY109"), ODBC_ERROR, genErr, params, 1, 1); },
              "HY109", "ISO 9075", "en-US:GenErr(a,b)", 11, 1, 1, true },
            { "PostError(SQLState)",
              [&](DiagManager& m) { m.PostError(SQLState("ZZ002"), ODBC_ERROR, genErr, 2, -1); },
              "ZZ002", "ISO 9075", "en-US:GenErr()", 11, 2, -1, true },
            { "PostPreformattedError(DiagState)",
              [&](DiagManager& m)
              { m.PostPreformattedError(DIAG_COMM_LINK_FAILURE, 77, vireo_wstring("t1"), 3, 4); },
              "08S01", "ODBC 3.0", "t1", 77, 3, 4, true },
            { "PostPreformattedError(SQLState)",
              [&](DiagManager& m)
              { m.PostPreformattedError(SQLState("ZZ003"), 78, vireo_wstring("t2"), -1, -1); },
              "ZZ003", "ISO 9075", "t2", 78, -1, -1, true },
            { "PostPreformattedWarning(DiagState)",
              [&](DiagManager& m)
              { m.PostPreformattedWarning(DIAG_OPT_VAL_CHANGED, 79, vireo_wstring("t3"), 1, 2); },
              "01S02", "ODBC 3.0", "t3", 79, 1, 2, false },
            { "PostPreformattedWarning(SQLState)",
              [&](DiagManager& m)
              { m.PostPreformattedWarning(SQLState("01ZZZ"), 80, vireo_wstring("t4"), 1, 2); },
              "01ZZZ", "ISO 9075", "t4", 80, 1, 2, false },
            { "PostWarning(DiagState)",
              [&](DiagManager& m) { m.PostWarning(DIAG_ERR_IN_ROW, ODBC_ERROR, warn, 9, 1); },
              "01S01", "ODBC 3.0", "en-US:Warn()", 12, 9, 1, false },
            { "PostWarning(SQLState)",
              [&](DiagManager& m) { m.PostWarning(SQLState("01ZZ1"), ODBC_ERROR, warn, -1, -1); },
              "01ZZ1", "ISO 9075", "en-US:Warn()", 12, -1, -1, false },
            { "PostWarning(DiagState, params)",
              [&](DiagManager& m)
              { m.PostWarning(DIAG_OPT_VAL_CHANGED, ODBC_ERROR, warn, params, -1, 5); },
              "01S02", "ODBC 3.0", "en-US:Warn(a,b)", 12, -1, 5, false },
            { "PostWarning(SQLState, params)",
              [&](DiagManager& m)
              { m.PostWarning(SQLState("01ZZ2"), ODBC_ERROR, warn, params, 6, -1); },
              "01ZZ2", "ISO 9075", "en-US:Warn(a,b)", 12, 6, -1, false },
            { "PostWarning(ErrorException, DiagState)",
              [&](DiagManager& m) { m.PostWarning(keyed, DIAG_ERR_IN_ROW); }, "01S01", "ODBC 3.0",
              "en-US:GenErr(a,b)", 11, 4, 2, false },
            { "PostWarning(ErrorException with custom SQLSTATE, DiagState)",
              [&](DiagManager& m) { m.PostWarning(custom, DIAG_ERR_IN_ROW); }, "ZZ001",
              "ODBC 3.0", "en-US:GenErr()", 11, 5, 6, false },
            { "PostWarning(ErrorException, SQLState)",
              [&](DiagManager& m) { m.PostWarning(keyed, SQLState("01ZZ3")); }, "01ZZ3",
              "ISO 9075", "en-US:GenErr(a,b)", 11, 4, 2, false },
        };
        for (const PostingRow& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // A new manager per row keeps the count at 1 and stops flags set by earlier rows from
            // hiding a missing one.
            TestDiagManager manager(m_source);
            row.m_post(manager);
            EXPECT_EQ(row.m_isError, manager.HasError());
            EXPECT_EQ(!row.m_isError, manager.HasWarning());
            // A fatal check, because the reads below need record 1 to exist. On failure it leaves
            // the whole test, so later rows are not run.
            ASSERT_EQ(1, CountOf(manager));
            const ReadRecord read = ReadRec(manager, 1);
            EXPECT_EQ(SQL_SUCCESS, read.m_result);
            EXPECT_EQ(row.m_sqlState, read.m_sqlState);
            EXPECT_EQ(row.m_message, read.m_message);
            EXPECT_EQ(row.m_native, read.m_native);
            // The type asked for has to match the field: the row number is an SQLLEN, 64 bits wide
            // on 64-bit platforms, while the column number is an SQLINTEGER of 32 bits.
            EXPECT_EQ(row.m_row, GetValueOf<SQLLEN>(manager, 1, SQL_DIAG_ROW_NUMBER));
            EXPECT_EQ(row.m_column, GetValueOf<SQLINTEGER>(manager, 1, SQL_DIAG_COLUMN_NUMBER));
            EXPECT_EQ(row.m_subclassOrigin, GetStringOf(manager, 1, SQL_DIAG_SUBCLASS_ORIGIN));
        }
    }

    TEST_F(DiagManagerPostingTest, ODBC2ApplicationsGetODBC2SQLStatesInEveryRecord)
    {
        // Set before posting, because the SQLSTATE is converted when the record is made and stays
        // as it is afterwards.
        m_manager.SetODBCVersion(SQL_OV_ODBC2);
        // Rows -1, 1 and 2 rise in posting order, so records 1 to 3 below are these three postings
        // in turn.
        m_manager.PostError(DIAG_GENERAL_ERROR, ODBC_ERROR, vireo_wstring(L"GenErr"), -1, -1);
        // A state given as a plain SQLState is converted too: HY093 becomes S1093.
        m_manager.PostPreformattedError(SQLState("HY093"), 1, vireo_wstring("custom"), 1, -1);
        m_manager.PostWarning(DIAG_FRACTIONAL_TRUNC, ODBC_ERROR, vireo_wstring(L"Warn"), 2, -1);
        EXPECT_EQ("S1000", ReadRec(m_manager, 1).m_sqlState);
        EXPECT_EQ("S1093", ReadRec(m_manager, 2).m_sqlState);
        EXPECT_EQ("01000", ReadRec(m_manager, 3).m_sqlState);
        // The question is put in ODBC 3.x terms even though the record holds S1000: under ODBC 2.x
        // the manager has to relate the two. HY001 shows that not just any HY state matches.
        EXPECT_TRUE(m_manager.HasRecordWithODBC3xState(SQLState("HY000")));
        EXPECT_TRUE(m_manager.HasRecordWithODBC3xState(SQLState("HY093")));
        EXPECT_FALSE(m_manager.HasRecordWithODBC3xState(SQLState("HY001")));
        // The class origin is judged on the reported SQLSTATE.
        EXPECT_EQ("ISO 9075", GetStringOf(m_manager, 1, SQL_DIAG_CLASS_ORIGIN));

        // Switching the version does not rewrite the records. The first one still holds S1000,
        // which under ODBC 3.x is compared as it stands, so HY000 no longer matches and S1000
        // does.
        m_manager.SetODBCVersion(SQL_OV_ODBC3);
        EXPECT_FALSE(m_manager.HasRecordWithODBC3xState(SQLState("HY000")));
        EXPECT_TRUE(m_manager.HasRecordWithODBC3xState(SQLState("S1000")));
    }

    TEST_F(DiagManagerPostingTest, ODBCVersions)
    {
        // The versions are not ranked by plain number: 4 is less than 380, yet a manager set to
        // 380 must answer false for 4.
        const vireo_uint32 asked[] = { 2, 3, 380, 4 };
        const struct
        {
            vireo_uint32 m_version;
            // Answers in the order of asked, so the last column is the one for 4, false in each
            // row.
            bool m_isAtLeast[4];
        } rows[] = {
            { 2, { true, false, false, false } },
            { 3, { true, true, false, false } },
            { 380, { true, true, true, false } },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_version);
            m_manager.SetODBCVersion(row.m_version);
            for (int i = 0; i < 4; ++i)
            {
                EXPECT_EQ(row.m_isAtLeast[i], m_manager.IsAtLeastODBCVersion(asked[i])) << asked[i];
            }
        }

        // Starts from a known version so that the checks after the failed call can tell whether it
        // changed anything.
        m_manager.SetODBCVersion(3);
        try
        {
            m_manager.SetODBCVersion(4);
            // Without this the test would pass if the call returned normally, since the checks on
            // the exception sit in the handler.
            ADD_FAILURE() << "no exception";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(DIAG_INVALID_ATTR_VAL, e.GetStateKey());
            EXPECT_EQ(ODBC_ERROR, e.GetComponentId());
            EXPECT_EQ("InvalidAttrVal", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
        }
        // The refused call must leave version 3 in force: at least 3, but not 380.
        EXPECT_TRUE(m_manager.IsAtLeastODBCVersion(3));
        EXPECT_FALSE(m_manager.IsAtLeastODBCVersion(380));
    }

    TEST_F(DiagManagerPostingTest, RowsOfARegisteredParameterSetMapperAreMapped)
    {
        // Sets 2 and 3 ignored: data-store sets 1, 2, 3 are application sets 1, 4, 5.
        const vireo_uint16 operations[] = { SQL_PARAM_PROCEED, SQL_PARAM_IGNORE, SQL_PARAM_IGNORE,
                                            SQL_PARAM_PROCEED, SQL_PARAM_PROCEED };
        // With sets 2 and 3 ignored, three sets run. A posted row of 2 means the second that ran,
        // which is application set 4.
        const ParameterSets sets(5, operations, true);
        m_manager.RegisterParameterSetMapper(sets);
        // The failed second registration must leave the first in place, as the postings below
        // still rely on its mapping.
        EXPECT_THROW(m_manager.RegisterParameterSetMapper(sets), std::runtime_error);
        const vireo_wstring text("t");
        // Row 2 is stored as 4. The next posting's row 4 lies past the three sets that ran and
        // becomes -2, and the third's -1 passes through unmapped.
        m_manager.PostPreformattedWarning(DIAG_GENERAL_WARNING, 1, text, 2, -1);
        m_manager.PostPreformattedWarning(DIAG_GENERAL_WARNING, 1, text, 4, -1);
        m_manager.PostPreformattedWarning(DIAG_GENERAL_WARNING, 1, text, -1, -1);
        // From here rows are taken as given, so the 3 posted next stays 3. The record mapped to 4
        // earlier keeps its value, which shows that mapping happens at posting and not at reading.
        m_manager.UnregisterParameterSetMapper(sets);
        m_manager.PostPreformattedWarning(DIAG_GENERAL_WARNING, 1, text, 3, -1);

        // Read back in row order: -2 (beyond the sets that ran), -1, 3 (after
        // unregistering), 4.
        const SQLLEN expected[] = { -2, -1, 3, 4 };
        // i counts from 0 for the array while diagnostic record numbers start at 1, hence i + 1.
        for (SQLSMALLINT i = 0; i < 4; ++i)
        {
            EXPECT_EQ(expected[i], GetValueOf<SQLLEN>(m_manager, i + 1, SQL_DIAG_ROW_NUMBER));
        }
    }

    TEST_F(DiagManagerPostingTest, RegisteringASecondMapperNamesTheFault)
    {
        const ParameterSets sets(1, nullptr, true);
        m_manager.RegisterParameterSetMapper(sets);
        try
        {
            // Registering the very same object again is refused as well; there is no exception for
            // a repeat.
            m_manager.RegisterParameterSetMapper(sets);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string::npos,
                      std::string(e.what()).find("Calling RegisterParameterSetMapper() when a "
                                                 "mapper is already registered!"));
        }
    }

    TEST_F(DiagManagerPostingTest, UnregisteringAnotherMapperEndsTheProcess)
    {
        const ParameterSets registered(1, nullptr, true);
        // Built with the same arguments as the registered one, so equal contents are not enough:
        // the mapper must be the same object.
        const ParameterSets other(1, nullptr, true);
        m_manager.RegisterParameterSetMapper(registered);
        // EXPECT_DEATH runs the statement in a child process and matches the text against its
        // stderr, so the test process itself goes on with its mapper still registered.
        EXPECT_DEATH(m_manager.UnregisterParameterSetMapper(other),
                     "Unregistering mapper which wasn't registered!");
    }

    TEST_F(DiagManagerPostingTest, CancelTreatedAsCloseWarnsOnlyUnderOtherDriverManagers)
    {
        // Needed first, since the call throws for an ODBC 3.x application, as the end of the test
        // checks.
        m_manager.SetODBCVersion(SQL_OV_ODBC2);
        for (const char* name : { "unixODBC", "iODBC" })
        {
            // The test double lets the name be set, so one build can play several driver managers.
            m_manager.m_driverManagerName = name;
            m_manager.OnCancelTreatedAsCloseCursor();
            // Nothing may be posted under either name. The manager is shared by both passes, so a
            // record from the first would also show in the second.
            EXPECT_EQ(0, CountOf(m_manager)) << name;
        }
        m_manager.m_driverManagerName = "Vireo";
        m_manager.OnCancelTreatedAsCloseCursor();
        ASSERT_EQ(1, CountOf(m_manager));
        const ReadRecord read = ReadRec(m_manager, 1);
        EXPECT_EQ("01S05", read.m_sqlState);
        EXPECT_EQ("en-US:CancelTreatedAsCloseWarn()", read.m_message);
        EXPECT_TRUE(m_manager.HasWarning());
        EXPECT_FALSE(m_manager.HasError());

        // Only an ODBC 2.x application can get here.
        m_manager.SetODBCVersion(SQL_OV_ODBC3);
        // Throws before posting: the driver manager name still calls for a warning, yet the count
        // stays at the one record from before.
        EXPECT_THROW(m_manager.OnCancelTreatedAsCloseCursor(), std::runtime_error);
        EXPECT_EQ(1, CountOf(m_manager));
    }

    // A source whose lookups fail, to see a posting fail.
    class FailingMessageSource : public RenderingMessageSource
    {
    public:
        using RenderingMessageSource::LoadMessage;

        // Throws before handing over to the base class, so on failure the out parameters are left
        // untouched. With m_fail unset it behaves like the base source.
        void LoadMessage(const std::string& in_locale, const vireo_wstring& in_msgKey,
                         vireo_int32 in_componentId,
                         const std::vector<vireo_wstring>& in_msgParams,
                         vireo_wstring& out_message, vireo_int32& out_nativeErrorCode) override
        {
            if (m_fail)
            {
                throw std::bad_alloc();
            }
            RenderingMessageSource::LoadMessage(in_locale, in_msgKey, in_componentId,
                                                in_msgParams, out_message, out_nativeErrorCode);
        }

        // Switched by the test between postings, so one manager can see its source work, fail and
        // work again.
        bool m_fail = false;
    };

    TEST_F(DiagManagerPostingTest, AFailedPostLeavesTheRecordsAsTheyWere)
    {
        FailingMessageSource source;
        TestDiagManager manager(source);
        // Posting and clearing once means that the later postings run on a manager that has
        // already given a record back, not on a fresh one.
        manager.PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR, vireo_wstring(L"Warn"), -1, -1);
        manager.Clear();
        manager.PostError(DIAG_GENERAL_ERROR, ODBC_ERROR, vireo_wstring(L"GenErr"), -1, -1);
        source.m_fail = true;
        // The source's exception must reach the caller with its type intact rather than be
        // swallowed or turned into a record.
        EXPECT_THROW(manager.PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR, vireo_wstring(L"Warn"),
                                         -1, -1),
                     std::bad_alloc);
        EXPECT_THROW(manager.PostError(ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR,
                                                      vireo_wstring(L"GenErr"))),
                     std::bad_alloc);
        // Shows that the failed warning did not leave its flag set. For the failed error the flag
        // proves nothing, as GenErr had already set it; there the count of 1 is the check.
        EXPECT_FALSE(manager.HasWarning());
        EXPECT_EQ(1, CountOf(manager));
        // Once the source works again, the next warning must become record 2 with its own text,
        // with no half-filled record from the failures in between.
        source.m_fail = false;
        manager.PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR, vireo_wstring(L"Warn"), -1, -1);
        EXPECT_EQ(2, CountOf(manager));
        EXPECT_EQ("en-US:GenErr()", ReadRec(manager, 1).m_message);
        EXPECT_EQ("en-US:Warn()", ReadRec(manager, 2).m_message);
    }

    TEST_F(DiagManagerPostingTest, ClearKeepsNothingButTheHeader)
    {
        // An error and a warning, so that Clear has both flags to reset.
        m_manager.PostError(DIAG_GENERAL_ERROR, ODBC_ERROR, vireo_wstring(L"GenErr"), -1, -1);
        m_manager.PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR, vireo_wstring(L"Warn"), -1, -1);
        m_manager.Clear();
        EXPECT_EQ(0, CountOf(m_manager));
        EXPECT_FALSE(m_manager.HasError());
        EXPECT_FALSE(m_manager.HasWarning());
        // An empty area answers SQL_NO_DATA for record 1, the normal end of a read loop, rather
        // than an error.
        EXPECT_EQ(SQL_NO_DATA, ReadRec(m_manager, 1).m_result);
        // Pooled records come back with the new posting's fields only.
        m_manager.PostPreformattedWarning(DIAG_OPT_VAL_CHANGED, 5, vireo_wstring("again"), 2, 3);
        const ReadRecord read = ReadRec(m_manager, 1);
        EXPECT_EQ("01S02", read.m_sqlState);
        EXPECT_EQ("again", read.m_message);
        EXPECT_EQ(5, read.m_native);
        // The records cleared above had row -1, so a leftover value would show here.
        EXPECT_EQ(2, GetValueOf<SQLLEN>(m_manager, 1, SQL_DIAG_ROW_NUMBER));
    }

    TEST_F(DiagManagerPostingTest, DataWarningOrErrorIsPostedAsItsSeveritySays)
    {
        // The leading true marks an error. The item names no component, yet its key is looked up
        // and rendered like one posted with ODBC_ERROR.
        m_manager.PostDataWarningOrError(DataWarningOrError(
            true, DIAG_INDICATOR_VAR_NOT_SUPPLIED, vireo_wstring(L"NullIndPtrNotSupplied"), 3, 2));
        EXPECT_TRUE(m_manager.HasError());
        EXPECT_FALSE(m_manager.HasWarning());
        ReadRecord read = ReadRec(m_manager, 1);
        EXPECT_EQ("22002", read.m_sqlState);
        EXPECT_EQ("en-US:NullIndPtrNotSupplied()", read.m_message);
        EXPECT_EQ(3, GetValueOf<SQLLEN>(m_manager, 1, SQL_DIAG_ROW_NUMBER));
        EXPECT_EQ(2, GetValueOf<SQLINTEGER>(m_manager, 1, SQL_DIAG_COLUMN_NUMBER));

        // Without clearing, HasError would still be true from the first item and the check below
        // would fail.
        m_manager.Clear();
        // This constructor takes no severity flag, and the item comes out as a warning.
        m_manager.PostDataWarningOrError(
            DataWarningOrError(ZUZ_CONV_FRACTIONAL_TRUNC, vireo_wstring(L"Warn"), 1, 1));
        EXPECT_FALSE(m_manager.HasError());
        EXPECT_TRUE(m_manager.HasWarning());
        read = ReadRec(m_manager, 1);
        EXPECT_EQ("01S07", read.m_sqlState);
        EXPECT_EQ("en-US:Warn()", read.m_message);
    }

    // ---- The shared truncation text ----

    TEST_F(DiagManagerPostingTest, TruncationTextIsLoadedOncePerLocaleAndShared)
    {
        // Passing an empty list selects the overload that takes parameters, and it is that one
        // that uses the shared text.
        const std::vector<vireo_wstring> none;
        m_manager.PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR, TRUNC_KEY, none, -1, -1);
        m_manager.PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR, TRUNC_KEY, none, -1, -1);
        // Two records but a single lookup: the second posting reuses the text loaded for the
        // first.
        EXPECT_EQ(1, m_source.m_loads["StrRightTruncWarn"]);
        EXPECT_EQ("en-US:StrRightTruncWarn()", ReadRec(m_manager, 1).m_message);
        EXPECT_EQ(13, ReadRec(m_manager, 2).m_native);

        m_manager.SetLocale("fr-FR");
        // The locale change makes the loaded text stale, so this posting fetches it again and
        // brings the count to 2.
        m_manager.PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR, TRUNC_KEY, none, -1, -1);
        EXPECT_EQ(2, m_source.m_loads["StrRightTruncWarn"]);
        // The two records posted under en-US now read as French too. They refer to the manager's
        // shared text instead of holding copies, so reloading it changes what they show.
        for (SQLSMALLINT i = 1; i <= 3; ++i)
        {
            SCOPED_TRACE(i);
            const ReadRecord read = ReadRec(m_manager, i);
            EXPECT_EQ("01004", read.m_sqlState);
            EXPECT_EQ("fr-FR:StrRightTruncWarn()", read.m_message);
        }
        // The same locale again changes nothing.
        m_manager.SetLocale("fr-FR");
        m_manager.PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR, TRUNC_KEY, none, -1, -1);
        // A text thrown away on each SetLocale call, even for an unchanged locale, would make this
        // 3.
        EXPECT_EQ(2, m_source.m_loads["StrRightTruncWarn"]);
    }

    TEST_F(DiagManagerPostingTest, TruncationWarningWithoutParametersIsLoadedEachTime)
    {
        // The overload without a parameter list does not go through the shared text, so each of
        // the two calls is a lookup of its own.
        m_manager.PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR, TRUNC_KEY, -1, -1);
        m_manager.PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR, TRUNC_KEY, -1, -1);
        EXPECT_EQ(2, m_source.m_loads["StrRightTruncWarn"]);
        // Another component's key of the same name is no truncation text.
        m_manager.PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, SUPPORT_ERROR, TRUNC_KEY,
                              std::vector<vireo_wstring>(), -1, -1);
        // The third lookup comes from the component check: with an empty list and the same key,
        // ODBC_ERROR would have used the shared text, but SUPPORT_ERROR does not.
        EXPECT_EQ(3, m_source.m_loads["StrRightTruncWarn"]);
    }

    TEST_F(DiagManagerPostingTest, TruncationBatchPostsEachCellWithoutLookupOrMapping)
    {
        const ParameterSets sets(1, nullptr, true); // maps every row above 1 to -2
        // If the batch used this mapper, rows 7 and 9 would read back as -2. They must stay as
        // given.
        m_manager.RegisterParameterSetMapper(sets);
        m_manager.SetODBCVersion(SQL_OV_ODBC2);
        // Column 65535 is the largest 16-bit value and must read back as such; passing through a
        // signed 16-bit type would turn it into -1.
        const DiagManager::CellCoordinate cells[] = { { 1, 2 }, { 7, 1 }, { 9, 65535 } };
        m_manager.PostTruncationWarnings(cells, 3);
        // Posts the first cell a second time. It makes a record of its own, as duplicates are not
        // merged, and needs no further lookup.
        m_manager.PostTruncationWarnings(cells, 1);
        EXPECT_EQ(1, m_source.m_loads["StrRightTruncWarn"]);
        EXPECT_TRUE(m_manager.HasWarning());
        EXPECT_FALSE(m_manager.HasError());
        ASSERT_EQ(4, CountOf(m_manager));
        // Row order puts both records for cell (1, 2) first, although one of them was posted last.
        const struct
        {
            SQLLEN m_row;
            SQLINTEGER m_column;
        } expected[] = { { 1, 2 }, { 1, 2 }, { 7, 1 }, { 9, 65535 } };
        for (SQLSMALLINT i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            const ReadRecord read = ReadRec(m_manager, i + 1);
            EXPECT_EQ("01004", read.m_sqlState);
            EXPECT_EQ(13, read.m_native);
            EXPECT_EQ("en-US:StrRightTruncWarn()", read.m_message);
            EXPECT_EQ(expected[i].m_row, GetValueOf<SQLLEN>(m_manager, i + 1, SQL_DIAG_ROW_NUMBER));
            EXPECT_EQ(expected[i].m_column,
                      GetValueOf<SQLINTEGER>(m_manager, i + 1, SQL_DIAG_COLUMN_NUMBER));
        }
        // sets is a local and is destroyed before the fixture's manager, so it is taken out while
        // it still exists.
        m_manager.UnregisterParameterSetMapper(sets);
    }

    TEST_F(DiagManagerPostingTest, AMissingTruncationTextIsAlsoPostedAsAGeneralWarning)
    {
        m_source.m_nativeCodes.erase("StrRightTruncWarn");
        const DiagManager::CellCoordinate cell = { 4, 1 };
        m_manager.PostTruncationWarnings(&cell, 1);
        // One cell gives two records: the truncation warning itself and a general warning about
        // the absent text.
        ASSERT_EQ(2, CountOf(m_manager));
        // The general warning has no row, so it reads first.
        const ReadRecord general = ReadRec(m_manager, 1);
        EXPECT_EQ("01000", general.m_sqlState);
        EXPECT_EQ(-1, general.m_native);
        EXPECT_EQ("No message StrRightTruncWarn", general.m_message);
        // The truncation record is still posted with its own SQLSTATE 01004, so the application
        // learns of the truncation even without proper text.
        const ReadRecord truncation = ReadRec(m_manager, 2);
        EXPECT_EQ("01004", truncation.m_sqlState);
        EXPECT_EQ(-1, truncation.m_native);
        EXPECT_EQ("No message StrRightTruncWarn", truncation.m_message);
    }

    // ---- Copying records ----

    TEST_F(DiagManagerPostingTest, CopyingAnEmptyManagerChangesNothing)
    {
        TestDiagManager target(m_source);
        // Gives the target a record and a flag of its own, which copying from an empty source must
        // neither remove nor add to.
        target.PostError(DIAG_GENERAL_ERROR, ODBC_ERROR, vireo_wstring(L"GenErr"), -1, -1);
        m_manager.CopyDiagnosticsTo(target);
        EXPECT_EQ(1, CountOf(target));
        EXPECT_TRUE(target.HasError());
        EXPECT_FALSE(target.HasWarning());
        // Copying a manager onto itself is refused even when it holds no records, as here.
        EXPECT_THROW(m_manager.CopyDiagnosticsTo(m_manager), std::runtime_error);
    }

    TEST_F(DiagManagerPostingTest, CopiesOutliveTheSourceAndShareTheTargetsTruncationText)
    {
        // A separate source lets the target's lookups be counted apart from those of the manager
        // copied from.
        RenderingMessageSource targetSource;
        TestDiagManager target(targetSource);
        target.SetLocale("de-DE");
        {
            // Held by pointer in an inner block so that it is destroyed before the target is
            // checked: a copied record that still pointed into it would be left dangling.
            std::unique_ptr<TestDiagManager> source(new TestDiagManager(m_source));
            // Posted first but with row 2, so it reads back as record 2, after the general warning
            // in row 1.
            source->PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR, TRUNC_KEY,
                                std::vector<vireo_wstring>(), 2, -1);
            source->PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR, vireo_wstring(L"Warn"), 1, -1);
            source->CopyDiagnosticsTo(target);
            // Copying must leave the source as it was: its records, its flag and its own en-US
            // truncation text.
            EXPECT_EQ(2, CountOf(*source));
            EXPECT_TRUE(source->HasWarning());
            EXPECT_EQ("en-US:StrRightTruncWarn()", ReadRec(*source, 2).m_message);
        }
        EXPECT_TRUE(target.HasWarning());
        EXPECT_FALSE(target.HasError());
        ASSERT_EQ(2, CountOf(target));
        // Ordinary text is copied as already rendered, so it stays en-US although the target's
        // locale is de-DE.
        EXPECT_EQ("en-US:Warn()", ReadRec(target, 1).m_message);
        // The copied truncation record shows the target's own cached text.
        EXPECT_EQ("de-DE:StrRightTruncWarn()", ReadRec(target, 2).m_message);
        EXPECT_EQ(1, targetSource.m_loads["StrRightTruncWarn"]);
        // A new locale and another truncation warning make the target reload its shared text. The
        // copied record in row 2 is still record 2, as the new one has row 3, and it must follow
        // the change like a record posted here.
        target.SetLocale("it-IT");
        target.PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR, TRUNC_KEY,
                           std::vector<vireo_wstring>(), 3, -1);
        EXPECT_EQ("it-IT:StrRightTruncWarn()", ReadRec(target, 2).m_message);
    }
}
