/*
 * Translates SQLSTATEs from their ODBC 3.x to their ODBC 2.x form and tells which standard a
 * state's class and subclass come from. The constant tables here are loaded once into s_instance,
 * a map for the translation and an array of flags for the origin. The static methods then read
 * that instance, which is const, so lookups change no shared state. Code that runs during static
 * initialisation in another source file can't count on s_instance being built yet.
 */
#include "ODBC/StateUtilities.h"

#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // Kept at namespace scope because GetClassOrigin and GetSubclassOrigin return references
        // to these two strings, which therefore have to outlive each call.
        const std::string ODBC_3_ORIGIN("ODBC 3.0");
        const std::string ISO_9075_ORIGIN("ISO 9075");

        // Holds plain C strings, so the table made of it needs no constructor to run and is
        // complete before s_instance is built from it.
        struct StatePair
        {
            const char* m_odbc3x;
            const char* m_odbc2x;
        };

        // Every ODBC 3.x SQLSTATE of a state whose ODBC 2.x form differs, and
        // HY093, which no state raises but the data store may post as a
        // custom SQLSTATE.
        const StatePair ODBC_3X_TO_2X[] = {
            { "01001", "01000" },
            { "01003", "01000" },
            { "01007", "01000" },
            { "01S06", "01000" },
            { "01S07", "01000" },
            { "01S08", "01000" },
            { "01S09", "01000" },
            { "07002", "S1000" },
            { "07005", "24000" },
            { "07009", "S1002" },
            { "07S01", "S1000" },
            { "22002", "S1000" },
            { "22007", "S1000" },
            { "22015", "S1000" },
            { "22018", "22005" },
            { "22019", "S1000" },
            { "22025", "S1000" },
            { "25S01", "S1000" },
            { "25S02", "S1000" },
            { "25S03", "S1000" },
            { "3D000", "S1000" },
            { "3F000", "S1000" },
            { "40003", "S1000" },
            { "42000", "37000" },
            { "42S01", "S0001" },
            { "42S02", "S0002" },
            { "42S11", "S0011" },
            { "42S12", "S0012" },
            { "42S21", "S0021" },
            { "42S22", "S0022" },
            { "44000", "S1000" },
            { "HY000", "S1000" },
            { "HY001", "S1001" },
            { "HY003", "S1003" },
            { "HY004", "S1004" },
            { "HY007", "S1000" },
            { "HY008", "S1008" },
            { "HY009", "S1009" },
            { "HY010", "S1010" },
            { "HY011", "S1011" },
            { "HY012", "S1012" },
            { "HY013", "S1000" },
            { "HY014", "S1000" },
            { "HY015", "S1015" },
            { "HY016", "S1000" },
            { "HY017", "S1000" },
            { "HY018", "S1000" },
            { "HY019", "S1000" },
            { "HY020", "S1000" },
            { "HY021", "S1000" },
            { "HY024", "S1000" },
            { "HY090", "S1090" },
            { "HY091", "S1091" },
            { "HY092", "S1092" },
            { "HY095", "S1095" },
            { "HY096", "S1096" },
            { "HY097", "S1097" },
            { "HY098", "S1098" },
            { "HY099", "S1099" },
            { "HY100", "S1100" },
            { "HY101", "S1101" },
            { "HY103", "S1103" },
            { "HY104", "S1104" },
            { "HY105", "S1105" },
            { "HY106", "S1106" },
            { "HY107", "S1107" },
            { "HY109", "S1109" },
            { "HY110", "S1110" },
            { "HY111", "S1111" },
            { "HYC00", "S1C00" },
            { "HYT00", "S1T00" },
            { "HYT01", "S1T01" },
            { "HY093", "S1093" },
        };

        // The states whose SQLSTATE ODBC defines rather than ISO 9075.
        const DiagState ODBC_SPECIFIC_STATES[] = {
            DIAG_INVALID_CONN_STR_ATTR,
            DIAG_ERR_IN_ROW,
            DIAG_OPT_VAL_CHANGED,
            DIAG_FETCH_BEFORE_FIRST_ROWSET_RETURNED,
            DIAG_FRACTIONAL_TRUNC,
            DIAG_INVALID_DFLT_PARAM,
            DIAG_COMM_LINK_FAILURE,
            DIAG_INSERT_VAL_LIST_COL_LIST_MISMATCH,
            DIAG_DEGREE_DERIVED_TABLE_COL_LIST_MISMATCH,
            DIAG_TRANSACTION_STATE_UNKNOWN,
            DIAG_TRANSACTION_STILL_ACTIVE,
            DIAG_TRANSACTION_ROLLED_BACK,
            DIAG_BASE_TABLE_OR_VIEW_EXISTS,
            DIAG_BASE_TABLE_OR_VIEW_MISSING,
            DIAG_INDEX_EXISTS,
            DIAG_INDEX_MISSING,
            DIAG_COLUMN_EXISTS,
            DIAG_COLUMN_MISSING,
            DIAG_FUNC_TYPE_OUT_OF_RANGE,
            DIAG_COL_TYPE_OUT_OF_RANGE,
            DIAG_SCOPE_TYPE_OUT_OF_RANGE,
            DIAG_NULLABLE_TYPE_OUT_OF_RANGE,
            DIAG_UNIQUENESS_OPT_OUT_OF_RANGE,
            DIAG_ACCURACY_OPT_OUT_OF_RANGE,
            DIAG_INVALID_PARAM_TYPE,
            DIAG_ROW_VAL_OUT_OF_RANGE,
            DIAG_INVALID_CURSOR_POS,
            DIAG_INVALID_DRVR_COMPLETION,
            DIAG_INVALID_BOOKMARK_VALUE,
            DIAG_TIMEOUT_EXPIRED,
            DIAG_CONN_TIMEOUT_EXPIRED,
            DIAG_NO_DSN_OR_DRVR_AND_DIALOG_PROHIBITED,
            DIAG_DIALOG_FAILED,
        };
    }

    // Defined after the tables above, so built from them at load.
    const StateUtilities StateUtilities::s_instance;

    // Several 3.x states share one 2.x state, as 01001 and 01003 both become 01000, so the map
    // runs one way and can't be inverted.
    StateUtilities::StateUtilities()
    {
        for (const StatePair& pair : ODBC_3X_TO_2X)
        {
            m_odbc3xTo2xStates.emplace(SQLState(pair.m_odbc3x), SQLState(pair.m_odbc2x));
        }
        // Cleared first, because the loop after this one sets just the listed states and leaves
        // the other flags as it finds them.
        for (bool& isSpecific : m_isODBCSpecific)
        {
            isSpecific = false;
        }
        for (DiagState state : ODBC_SPECIFIC_STATES)
        {
            // The state's numeric value is the index, so a state added to the list has to lie
            // below NUM_STATES.
            m_isODBCSpecific[state] = true;
        }
    }

    // A DiagState converts directly to its 3.x form; a caller wanting the 2.x form passes the
    // result on to ConvertODBC3xTo2xState.
    SQLState StateUtilities::GetODBC3xState(const DiagState& in_state)
    {
        return SQLState(in_state);
    }

    SQLState StateUtilities::ConvertODBC3xTo2xState(const SQLState& in_sqlState)
    {
        return s_instance.GetODBC2xStateFrom3xState(in_sqlState);
    }

    // An SQLSTATE missing from the map comes back unchanged, which serves the states that have no
    // separate 2.x form: 42S02 becomes S0002, whereas 08001 stays 08001.
    SQLState StateUtilities::GetODBC2xStateFrom3xState(const SQLState& in_sqlState) const
    {
        const auto found = m_odbc3xTo2xStates.find(in_sqlState);
        return (m_odbc3xTo2xStates.end() == found) ? in_sqlState : found->second;
    }

    // The range is tested before the array is read, so a negative value, or one from NUM_STATES
    // up, gives false instead of reading out of bounds.
    bool StateUtilities::IsStateODBCSpecific(const DiagState& in_state)
    {
        return (in_state >= 0) && (in_state < NUM_STATES) && s_instance.m_isODBCSpecific[in_state];
    }

    // Judges by the first two characters, the class part of the SQLSTATE: IM001 gives ODBC 3.0,
    // while HY000 and 42S02 both give ISO 9075. The state must be set, since its text is read.
    const std::string& StateUtilities::GetClassOrigin(const SQLState& in_sqlState)
    {
        VIREO_ASSERT(in_sqlState.IsSet());
        const char* text = in_sqlState.c_str();
        return (('I' == text[0]) && ('M' == text[1])) ? ODBC_3_ORIGIN : ISO_9075_ORIGIN;
    }

    // Goes by the diagnostic state and its flag, not by the text as GetClassOrigin does. A state
    // outside the valid range counts as not specific to ODBC and so yields ISO 9075.
    const std::string& StateUtilities::GetSubclassOrigin(const DiagState& in_state)
    {
        return IsStateODBCSpecific(in_state) ? ODBC_3_ORIGIN : ISO_9075_ORIGIN;
    }
}
}
