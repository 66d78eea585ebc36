#ifndef VIREO_TESTS_TESTINDEXJOURNAL_H
#define VIREO_TESTS_TESTINDEXJOURNAL_H

#include <string>
#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtSeekCondition;
}

namespace TestSqlEngine
{
    // One OpenIndex a table received.
    struct TestIndexOpenRecord
    {
        std::string m_index;
        bool m_flag1;
        bool m_flag2;
    };

    // One seek an index received, copied out of the condition, which the
    // engine refreshes in place for the next seek.
    struct TestSeekRecord
    {
        std::string m_index;
        // A null condition: every row of the index.
        bool m_wholeIndex = false;
        // The equality segments' values, in key order, as Render writes them.
        std::vector<std::string> m_segments;
        // The last column condition's RURExtColumnConditionType; 0 for none.
        int m_kind = 0;
        // A range's RURExtRangeEndpointType at each end; -1 for no range.
        int m_minimumType = -1;
        int m_maximumType = -1;
        // In-set: the values as received; prefix: the prefix; range: the
        // bounded ends, minimum first.
        std::vector<std::string> m_values;

        // "<index>: all", or "<index>:" then " =<value>" per segment and the
        // condition as " notnull", " in(1,3)", " prefix(q)", " range(>1,<=3)",
        // " range(>=2)" or " range(<3)".
        std::string Describe() const;
    };

    // What the harness's indexes and tables were asked, in order, over a
    // table and its clones, so that a test reads it after the statements
    // that asked are gone. Distinct from the tally: the tally counts, the
    // journal says what was asked.
    class TestIndexJournal
    {
    public:
        void RecordOpen(const std::string& in_index, bool in_flag1, bool in_flag2);

        // The key types are per key column (SQL type codes); a segment
        // beyond them is rendered as bytes.
        void RecordSeek(const std::string& in_index, const SQLEngine::RURExtSeekCondition* in_condition,
                        const std::vector<vireo_int16>& in_keyTypes);

        void RecordBookmarkFetch(vireo_uint64 in_row);

        // "<index> <flag1> <flag2>" per open, flags as 0 or 1.
        std::vector<std::string> Opens() const;

        // Describe of each seek.
        std::vector<std::string> Seeks() const;

        void Clear();

        // A key value of the SQL type as the journal writes it: NULL as
        // "NULL", integers in decimal, REAL and DOUBLE as %g, character and
        // binary types as their bytes, anything else in hexadecimal.
        static std::string Render(const void* in_data, vireo_uint32 in_length, vireo_int16 in_sqlType);

        std::vector<TestIndexOpenRecord> m_opens;
        std::vector<TestSeekRecord> m_seeks;
        // The table rows fetched by bookmark (GotoBookmark), found or not.
        std::vector<vireo_uint64> m_bookmarkFetches;
    };
}
}

#endif
