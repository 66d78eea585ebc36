// The ODBC layer's exception family: what each carries, how it is caught,
// and the conversion outcomes that become a data warning or error.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/DataWarningOrError.h"
#include "ODBC/InvalidCTypeException.h"
#include "ODBC/InvalidSQLTypeException.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/SQLState.h"

using namespace Vireo::Support;
using namespace Vireo::ODBC;

namespace
{
    // Throws a copy of the given exception and tells whether a handler for TCaught takes it. A
    // throw uses the static type of its operand, so TThrown must be deduced from the concrete
    // class; through a base reference only the base part would be thrown and the answer would be
    // about the base.
    template <typename TCaught, typename TThrown>
    bool IsCaughtAs(const TThrown& in_exception)
    {
        try
        {
            throw in_exception;
        }
        catch (const TCaught&)
        {
            return true;
        }
        catch (...)
        {
            // Any other exception ends here, so a mismatch is reported as false and does not leave
            // the helper and end the test.
            return false;
        }
    }

    // Takes the base class by reference, so one set of checks serves each class of the family.
    // What is checked is what the constructors fill in by themselves, since the callers give only
    // a key and perhaps parameters.
    void ExpectInternalError(const ErrorException& in_exception, const char* in_key)
    {
        EXPECT_EQ(DIAG_GENERAL_ERROR, in_exception.GetStateKey());
        EXPECT_FALSE(in_exception.HasCustomState());
        EXPECT_EQ(ODBC_ERROR, in_exception.GetComponentId());
        // -1 stands for no row and no column: these errors are not tied to a value, unlike the row
        // 7 and column 3 given to DataWarningOrError further down.
        EXPECT_EQ(-1, in_exception.GetRowNumber());
        EXPECT_EQ(-1, in_exception.GetColumnNumber());
        EXPECT_EQ(in_key, in_exception.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
    }

    TEST(ODBCExceptionsTest, EachClassIsAnInternalErrorOfTheODBCComponent)
    {
        const std::vector<vireo_wstring> params = { vireo_wstring("p1"), vireo_wstring("p2") };
        ExpectInternalError(ODBCInternalException(vireo_wstring("K1")), "K1");
        ExpectInternalError(ODBCInternalException(vireo_wstring("K2"), params), "K2");
        // This constructor takes a finished diagnostic that already names its component, while the
        // other two build one from the key.
        ExpectInternalError(
            ODBCInternalException(LocalizableDiagnostic(ODBC_ERROR, vireo_wstring("K3"), params)),
            "K3");
        ExpectInternalError(NoDataException(vireo_wstring("K4")), "K4");
        ExpectInternalError(InvalidTypeException(vireo_wstring("K5"), params), "K5");
        ExpectInternalError(InvalidCTypeException(vireo_wstring("K6")), "K6");
        ExpectInternalError(InvalidSQLTypeException(vireo_wstring("K7"), params), "K7");

        // Two parameters go in and two must be found in the diagnostic, which shows that the
        // derived class hands them on to its base.
        const InvalidSQLTypeException withParams(vireo_wstring("K"), params);
        EXPECT_TRUE(withParams.HasMessageParams());
        EXPECT_EQ(2u, withParams.GetLocalizableDiagnostic().GetMessageParameters().size());
    }

    TEST(ODBCExceptionsTest, CatchHierarchy)
    {
        // The C type error is caught at each level above it: as an invalid type, as an internal
        // error and as an ErrorException. It is not caught as its sibling for SQL types or as
        // NoDataException, so handlers for those can stand side by side in any order.
        const InvalidCTypeException cType(vireo_wstring("K"));
        EXPECT_TRUE(IsCaughtAs<InvalidTypeException>(cType));
        EXPECT_TRUE(IsCaughtAs<ODBCInternalException>(cType));
        EXPECT_TRUE(IsCaughtAs<ErrorException>(cType));
        EXPECT_FALSE(IsCaughtAs<InvalidSQLTypeException>(cType));
        EXPECT_FALSE(IsCaughtAs<NoDataException>(cType));

        const InvalidSQLTypeException sqlType(vireo_wstring("K"));
        EXPECT_TRUE(IsCaughtAs<InvalidTypeException>(sqlType));
        EXPECT_FALSE(IsCaughtAs<InvalidCTypeException>(sqlType));

        const NoDataException noData(vireo_wstring("K"));
        EXPECT_TRUE(IsCaughtAs<ODBCInternalException>(noData));
        EXPECT_FALSE(IsCaughtAs<InvalidTypeException>(noData));

        // A conversion outcome is an ErrorException but not an ODBCInternalException, so a handler
        // for internal errors alone lets it pass.
        EXPECT_TRUE(IsCaughtAs<ErrorException>(
            DataWarningOrError(true, DIAG_GENERAL_ERROR, vireo_wstring("K"), -1, -1)));
        EXPECT_FALSE(IsCaughtAs<ODBCInternalException>(
            DataWarningOrError(true, DIAG_GENERAL_ERROR, vireo_wstring("K"), -1, -1)));
    }

    TEST(ODBCExceptionsTest, DataWarningOrErrorFromConversionOutcomes)
    {
        // Each row goes from a conversion outcome to its severity, state and SQLSTATE. Outcome 5,
        // for example, becomes an error with DIAG_NUM_VAL_OUT_OF_RANGE, which reads as 22003. Only
        // outcomes 6 and 7 are warnings here, and theirs are the SQLSTATEs of class 01.
        const struct
        {
            int m_outcome;
            bool m_isError;
            DiagState m_state;
            const char* m_sqlState;
        } rows[] = {
            { 0, true, DIAG_GENERAL_ERROR, "HY000" },
            { 2, true, DIAG_INVALID_DATETIME_FMAT, "22007" },
            { 3, true, DIAG_INVALID_DATETIME_FMAT, "22007" },
            { 4, true, DIAG_INVALID_CHAR_VAL_FOR_CAST, "22018" },
            { 5, true, DIAG_NUM_VAL_OUT_OF_RANGE, "22003" },
            { 6, false, DIAG_STR_RIGHT_TRUNC_WARNING, "01004" },
            { 7, false, DIAG_FRACTIONAL_TRUNC, "01S07" },
            { 8, true, DIAG_MEM_ALLOC_ERR, "HY001" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_outcome);
            // Row 7 and column 3 differ, so exchanged arguments would show.
            const DataWarningOrError e(static_cast<TypeConversionResult>(row.m_outcome),
                                       vireo_wstring("Key"), 7, 3);
            EXPECT_EQ(row.m_isError, e.IsError());
            EXPECT_EQ(row.m_state, e.GetStateKey());
            EXPECT_STREQ(row.m_sqlState, SQLState(e.GetStateKey()).c_str());
            EXPECT_EQ(ODBC_ERROR, e.GetComponentId());
            EXPECT_EQ(7, e.GetRowNumber());
            EXPECT_EQ(3, e.GetColumnNumber());
            EXPECT_EQ("Key", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
        }
    }

    TEST(ODBCExceptionsTest, DataWarningOrErrorKeepsAGivenStateAndSeverity)
    {
        // With this constructor severity and state come from the caller and no outcome is mapped,
        // so both must be returned as given.
        const DataWarningOrError e(true, DIAG_INDICATOR_VAR_NOT_SUPPLIED,
                                   vireo_wstring("NullIndPtrNotSupplied"), 3, 2);
        EXPECT_TRUE(e.IsError());
        EXPECT_EQ(DIAG_INDICATOR_VAR_NOT_SUPPLIED, e.GetStateKey());
        EXPECT_FALSE(DataWarningOrError(false, DIAG_GENERAL_WARNING, vireo_wstring("K"), -1, -1)
                         .IsError());
    }

    TEST(ODBCExceptionsTest, OutcomeAboveTheCodesFailsTheAssertion)
    {
        try
        {
            // 9 is one above the highest outcome in the table, 8. The temporary is built only for
            // its constructor, which must throw with the value in the text.
            DataWarningOrError(static_cast<TypeConversionResult>(9), vireo_wstring("K"), -1, -1);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string::npos, std::string(e.what()).find("Invalid enum value 9"));
        }
    }

    TEST(ODBCExceptionsDeathTest, SuccessfulOutcomeEndsTheProcess)
    {
        // EXPECT_DEATH runs the statement in a child process and matches what that writes to
        // stderr. A successful outcome has no warning or error to carry and ends the process,
        // where the value 9 only throws.
        EXPECT_DEATH(DataWarningOrError(ZUZ_CONV_SUCCESS, vireo_wstring("K"), -1, -1),
                     "ZUZ_CONV_SUCCESS was passed in");
    }
}
