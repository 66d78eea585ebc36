#ifndef VIREO_SQLENGINE_RUREXTCOLUMNSMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTCOLUMNSMETADATASOURCE_H

#include "SQLEngine/RURExt/Metadata/RURExtPartiallyFilteredMetadataSource.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
}

namespace SQLEngine
{
    class RURExtMetadataHelper;
    class RURExtResultSet;
    class RURExtSqlDataEngine;

    // The rows of the columns catalog function: the tables the helper names
    // that pass the restrictions and the taken filters are opened one after
    // the other, and each column of each gives one row. The column-name
    // filter stays with the RUR layer.
    class RURExtColumnsMetadataSource : public RURExtPartiallyFilteredMetadataSource
    {
    public:
        // A null helper raises SEInvalidArgumentException.
        RURExtColumnsMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                    Support::AutoPtr<RURExtMetadataHelper> in_helper,
                                    RURExtSqlDataEngine* in_dataEngine);

        ~RURExtColumnsMetadataSource() override;

        // Releases the current table.
        void CloseCursor() override;

        // The current column's description by tag; an unanswered tag raises
        // BadColumnException "InvalidColumnNum".
        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data,
                         vireo_int32 in_offset, vireo_int32 in_maxSize) override;

        // RUR_DIR_NEXT only ("ResultSetTraverseDirNotSupported"). A table
        // the helper names but OpenTable does not find is an assertion
        // failure.
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

        // The pieces of the escaping of names in that failure's message: a
        // backslash, two, a double quote, and a backslash and a quote.
        static const Support::vireo_wstring s_escape;
        static const Support::vireo_wstring s_doubleEscape;
        static const Support::vireo_wstring s_identifierQuote;
        static const Support::vireo_wstring s_escapedQuote;

    private:
        RURExtColumnsMetadataSource(const RURExtColumnsMetadataSource&) = delete;
        RURExtColumnsMetadataSource& operator=(const RURExtColumnsMetadataSource&) = delete;

        // The name with backslashes doubled, then a backslash before each
        // double quote, in UTF-8.
        static std::string EscapeQuotesAndToUTF8(const Support::vireo_wstring& in_name);

        // The assertion failure for a table OpenTable did not find.
        [[noreturn]] void FailMissingTable() const;

        Support::SharedPtr<RURExtResultSet> m_currentTable;
        // Borrowed from the current table.
        RUR::IColumns* m_columns;
        // -1 before the first column of a table.
        vireo_int32 m_currentColumn;
        RURExtSqlDataEngine* m_dataEngine;
    };
}
}

#endif
