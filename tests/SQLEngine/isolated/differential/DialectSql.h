#ifndef VIREO_TESTS_DIALECTSQL_H
#define VIREO_TESTS_DIALECTSQL_H

// A piece of SQL as the generators print it twice: in the engine's dialect
// and in SQLite's.

#include <string>

namespace Differential
{
    struct Sql
    {
        std::string m_engine;
        std::string m_sqlite;
    };

    inline Sql Same(const std::string& in_text)
    {
        return Sql{ in_text, in_text };
    }

    inline Sql operator+(const Sql& in_left, const Sql& in_right)
    {
        return Sql{ in_left.m_engine + in_right.m_engine, in_left.m_sqlite + in_right.m_sqlite };
    }

    inline Sql operator+(const Sql& in_left, const std::string& in_right)
    {
        return Sql{ in_left.m_engine + in_right, in_left.m_sqlite + in_right };
    }

    inline Sql operator+(const std::string& in_left, const Sql& in_right)
    {
        return Sql{ in_left + in_right.m_engine, in_left + in_right.m_sqlite };
    }

    // in_count copies of the text: REPEAT in the engine's dialect; in
    // SQLite's, each "00" of a zeroblob's hex replaced by the text.
    inline Sql Repeated(const Sql& in_text, const std::string& in_count)
    {
        return Sql{ "REPEAT(" + in_text.m_engine + ", " + in_count + ")",
                    "replace(hex(zeroblob(" + in_count + ")), '00', " + in_text.m_sqlite + ")" };
    }
}

#endif
