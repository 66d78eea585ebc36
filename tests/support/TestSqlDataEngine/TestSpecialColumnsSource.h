#ifndef VIREO_TESTS_TESTSPECIALCOLUMNSSOURCE_H
#define VIREO_TESTS_TESTSPECIALCOLUMNSSOURCE_H

#include <map>
#include <string>
#include <vector>

#include "RUR/RURMetadataSource.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // One best-row-identifier request as the data engine received it: the
    // arguments ("u16:1" for an unsigned 16-bit number, else the text),
    // the escape, the identifier quote and the metadata-ID flag.
    struct SpecialColumnsRequest
    {
        std::vector<std::string> m_arguments;
        std::string m_escape;
        std::string m_quote;
        bool m_isMetadataID;
    };

    // What the harness's catalog says of row identifiers, and what was
    // asked of it.
    struct TestSpecialColumns
    {
        // The best row identifier's column names by table name.
        std::map<std::string, std::vector<std::string>> m_rowIdentifiers;
        std::vector<SpecialColumnsRequest> m_requests;
        // The next read fails with std::runtime_error when it moves to the
        // row of this number (0 the first), once.
        int m_failAtRow = -1;
        int m_closes = 0;
    };

    // The SQLSpecialColumns catalog of one table: one row per column of
    // its best row identifier, with only the column name set; nothing is
    // filtered out.
    class TestSpecialColumnsSource : public RUR::RURMetadataSource
    {
    public:
        TestSpecialColumnsSource(TestSpecialColumns& io_state, const std::vector<std::string>& in_names,
                                 const RUR::RURRestrictionMap& in_restrictions);

        ~TestSpecialColumnsSource() override;

        void CloseCursor() override;

        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data, vireo_int32 in_offset,
                         vireo_int32 in_maxSize) override;

        // Takes every filter: the rows are those of the table asked for
        // already.
        void PassdownFilters(std::vector<RUR::RURMetadataFilter*>& io_filters) override;

    private:
        TestSpecialColumns& m_state;
        std::vector<std::string> m_names;
        vireo_int32 m_current = -1;
    };
}
}

#endif
