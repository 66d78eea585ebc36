#ifndef VIREO_TESTS_TESTCATALOGROWSSOURCE_H
#define VIREO_TESTS_TESTCATALOGROWSSOURCE_H

#include <map>
#include <string>
#include <vector>

#include "RUR/RURMetadataSource.h"
#include "RUR/RUROutputMetadataColumnTag.h"

// The rows of one catalog table as a test lists them: per row the values of
// the tags it names; every other tag reads NULL.
namespace Vireo
{
namespace TestSqlEngine
{
    struct TestCatalogValue
    {
        bool m_isNull;
        bool m_isNumber;
        vireo_int32 m_number;
        std::string m_text;
    };

    TestCatalogValue CatalogText(const std::string& in_text);
    TestCatalogValue CatalogNumber(vireo_int32 in_number);
    TestCatalogValue CatalogNull();

    typedef std::vector<std::map<RUR::RUROutputMetadataColumnTag, TestCatalogValue>> TestCatalogRows;

    class TestCatalogRowsSource : public RUR::RURMetadataSource
    {
    public:
        TestCatalogRowsSource(const TestCatalogRows& in_rows, const RUR::RURRestrictionMap& in_restrictions);

        ~TestCatalogRowsSource() override;

        void CloseCursor() override;
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;
        // Text as wide characters; a number in the holder's width (16 or 32
        // bits).
        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data, vireo_int32 in_offset,
                         vireo_int32 in_maxSize) override;

    private:
        TestCatalogRows m_rows;
        vireo_int64 m_current = -1;
    };
}
}

#endif
