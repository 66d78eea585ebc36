/*
 * Holds a five-character SQLSTATE, made from a DiagState through a table, from an exact C string,
 * or from loose text. The two constructors insist on valid input and report anything else through
 * the abort helper, while FromString() trims, pads or cuts to fit. An object whose characters are
 * all null counts as not set.
 */
#include "Support/SQLState.h"

#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const vireo_size_t SQLSTATE_LENGTH = 5;

        // The ODBC 3.x SQLSTATE of every state, indexed by state. The column
        // is pairwise distinct and ascending, so it also reads backwards.
        const char* const s_odbc3States[] = {
            "01000", "01001", "01002", "01003", "01004", "01006", "01007", "01S00", "01S01",
            "01S02", "01S05", "01S06", "01S07", "01S08", "01S09", "07001", "07002", "07005",
            "07006", "07009", "07S01", "08001", "08002", "08003", "08004", "08007", "08S01",
            "21000", "21S01", "21S02", "22001", "22002", "22003", "22007", "22008", "22012",
            "22015", "22018", "22019", "22025", "22026", "23000", "24000", "25000", "25S01",
            "25S02", "25S03", "28000", "34000", "3C000", "3D000", "3F000", "40001", "40002",
            "40003", "42000", "42S01", "42S02", "42S11", "42S12", "42S21", "42S22", "44000",
            "HY000", "HY001", "HY003", "HY004", "HY007", "HY008", "HY009", "HY010", "HY011",
            "HY012", "HY013", "HY014", "HY015", "HY016", "HY017", "HY018", "HY019", "HY020",
            "HY021", "HY024", "HY090", "HY091", "HY092", "HY095", "HY096", "HY097", "HY098",
            "HY099", "HY100", "HY101", "HY103", "HY104", "HY105", "HY106", "HY107", "HY109",
            "HY110", "HY111", "HYC00", "HYT00", "HYT01", "IM007", "IM008", "IM009",
        };

        // Ties the table length to the last state, so a state added at the end without its row
        // fails to compile. It can't notice rows in the wrong order.
        static_assert(sizeof(s_odbc3States) / sizeof(s_odbc3States[0]) ==
                          DIAG_CANT_LOAD_TRANS_DLL + 1,
                      "one SQLSTATE per state");

        // A fixed set of characters, independent of the locale; unlike isspace, it is also defined
        // for negative char values.
        bool IsBlank(char in_char)
        {
            return (' ' == in_char) || ('\v' == in_char) || ('\n' == in_char) ||
                   ('\t' == in_char) || ('\r' == in_char) || ('\f' == in_char);
        }
    }

    SQLState::SQLState(DiagState in_state)
    {
        // The state is used directly as the table index below, so both ends are checked first.
        if ((in_state < DIAG_GENERAL_WARNING) || (in_state > DIAG_CANT_LOAD_TRANS_DLL))
        {
            Impl::abort_helper scope(__func__, __FILE__, __LINE__,
                                     "\"Invalid enum value %lld\", in_state");
            scope.OutputAbortMessage("Invalid enum value %lld", static_cast<long long>(in_state));
        }
        // Clear() has to come first: memcpy writes just the five characters and no terminator.
        Clear();
        memcpy(m_sqlState, s_odbc3States[in_state], SQLSTATE_LENGTH);
    }

    SQLState::SQLState(const char* in_sqlState)
    {
        // Must precede strlen, which can't take a null pointer.
        VIREO_ABORT_ASSERT(in_sqlState);
        const vireo_size_t length = strlen(in_sqlState);
        if (SQLSTATE_LENGTH != length)
        {
            Impl::abort_helper scope(__func__, __FILE__, __LINE__,
                                     "\"strlen(in_sqlState) == %zu != %zu\", length, 5");
            scope.OutputAbortMessage("strlen(in_sqlState) == %zu != %zu", length,
                                     SQLSTATE_LENGTH);
        }
        Clear();
        memcpy(m_sqlState, in_sqlState, SQLSTATE_LENGTH);
    }

    // Never rejects its input: " 42S " gives "42S00", "HY000x" gives "HY000", and blank or empty
    // text gives "00000".
    SQLState SQLState::FromString(const std::string& in_text)
    {
        vireo_size_t begin = 0;
        vireo_size_t end = in_text.size();
        while ((begin < end) && IsBlank(in_text[begin]))
        {
            ++begin;
        }
        // The bound is begin and not 0, so for all-blank text the range ends up empty instead of
        // running backwards.
        while ((end > begin) && IsBlank(in_text[end - 1]))
        {
            --end;
        }

        SQLState result;
        // Zeros go in first and are then overwritten from the left, which pads short text on the
        // right.
        memcpy(result.m_sqlState, "00000", SQLSTATE_LENGTH);
        const vireo_size_t count = (end - begin < SQLSTATE_LENGTH) ? end - begin : SQLSTATE_LENGTH;
        memcpy(result.m_sqlState, in_text.data() + begin, count);
        return result;
    }

    char SQLState::operator[](vireo_size_t in_index) const
    {
        VIREO_ASSERT(IsSet());
        return m_sqlState[in_index];
    }

    // Looks for a null byte, not the digit: "00000" counts as set.
    bool SQLState::IsSet() const
    {
        for (const char c : m_sqlState)
        {
            if ('\0' != c)
            {
                return true;
            }
        }
        return false;
    }
}
}
