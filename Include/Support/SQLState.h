#ifndef VIREO_SUPPORT_SQLSTATE_H
#define VIREO_SUPPORT_SQLSTATE_H

#include <cstring>
#include <string>

#include "Support/DiagState.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // A five-character SQLSTATE and its terminating NUL, kept in eight bytes.
    // All bytes zero is the cleared value: no SQLSTATE set. A plain value; it
    // owns nothing.
    class SQLState
    {
    public:
        // The cleared value.
        SQLState()
        {
            Clear();
        }

        // The ODBC 3.x SQLSTATE of the state. A value outside 0 to 106 is a
        // programming error and ends the process.
        explicit SQLState(DiagState in_state);

        // Exactly five characters; null or any other length ends the process.
        explicit SQLState(const char* in_sqlState);

        // Free text, never failing: trimmed of blanks, cut to five
        // characters and padded with "0" ("HY" gives "HY000", "" "00000").
        static SQLState FromString(const std::string& in_text);

        // The empty text for the cleared value.
        const char* c_str() const
        {
            return m_sqlState;
        }

        // Index 0 to 4; the cleared value fails the throwing assertion.
        char operator[](vireo_size_t in_index) const;

        void Clear()
        {
            memset(m_sqlState, 0, sizeof(m_sqlState));
        }

        bool IsSet() const;

        // False only for a warning ("01" class); true also when cleared.
        bool IsError() const
        {
            return !(('0' == m_sqlState[0]) && ('1' == m_sqlState[1]));
        }

        // Equality and ordering compare the stored bytes, so the value can key
        // ordered maps.
        friend bool operator==(const SQLState& in_left, const SQLState& in_right)
        {
            return 0 == memcmp(in_left.m_sqlState, in_right.m_sqlState, sizeof(m_sqlState));
        }

        friend bool operator!=(const SQLState& in_left, const SQLState& in_right)
        {
            return !(in_left == in_right);
        }

        friend bool operator<(const SQLState& in_left, const SQLState& in_right)
        {
            return memcmp(in_left.m_sqlState, in_right.m_sqlState, sizeof(m_sqlState)) < 0;
        }

    private:
        char m_sqlState[8];
    };
}
}

#endif
