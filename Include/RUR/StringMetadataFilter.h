#ifndef VIREO_RUR_STRINGMETADATAFILTER_H
#define VIREO_RUR_STRINGMETADATAFILTER_H

#include "RUR/RURMetadataFilter.h"
#include "Support/AutoArrayPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace Support
{
    class IWStringConverter;
}

namespace RUR
{
    class IConnection;

    // A filter over a character holder: SQL_WVARCHAR when wide, SQL_VARCHAR
    // otherwise.
    class StringMetadataFilter : public RURMetadataFilter
    {
    public:
        using RURMetadataFilter::Filter;

        StringMetadataFilter(IConnection& in_connection, RUROutputMetadataColumnTag in_tag,
                             bool in_isWide);

        ~StringMetadataFilter() override;

        Support::SqlData* GetSqlData() const override;

        // The text's bytes in the encoding: none and length 0 for a null
        // text.
        static Support::AutoArrayPtr<unsigned char> ConvertToEncoding(
            const Support::vireo_wstring& in_text, Support::EncodingType in_encoding,
            Support::IWStringConverter* in_converter, vireo_uint32& out_length);

    protected:
        // The process platform's converter, which must exist.
        static Support::IWStringConverter* GetPlatformConverter();

        IConnection& GetConnection() const
        {
            return *m_connection;
        }

        Support::EncodingType GetEncoding() const
        {
            return m_encoding;
        }

        // Whether the holder is of a wide type, for copies of the filter.
        bool IsWide() const;

        // The holder's bytes read as text; false (and nothing read) for NULL.
        bool GetRowText(Support::vireo_wstring& out_text) const;

        // Whether the data source's identifiers compare without regard to
        // case: its SQL_IDENTIFIER_CASE is other than SQL_IC_SENSITIVE. A
        // pattern and a name then match in any case.
        bool IgnoresIdentifierCase() const
        {
            return m_ignoresIdentifierCase;
        }

        // The text as identifiers compare where case is ignored: lower case
        // by the rules of no particular language, so that a Turkish process
        // still finds "ID" in "id". A null text stays null.
        static Support::vireo_wstring FoldIdentifierCase(const Support::vireo_wstring& in_text);

    private:
        Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
        Support::AutoPtr<Support::SqlData> m_data;
        Support::EncodingType m_encoding;
        IConnection* m_connection;
        bool m_ignoresIdentifierCase;
    };
}
}

#endif
