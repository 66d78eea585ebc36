#ifndef VIREO_VOZORO_TQTYPEINFOMETADATASOURCE_H
#define VIREO_VOZORO_TQTYPEINFOMETADATASOURCE_H

#include <vector>

#include "RUR/RURMetadataRestrictionGenerator.h"
#include "RUR/RURMetadataSource.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace Vozoro
{
    struct VozoroSettings;

    // SQLGetTypeInfo: a fixed table of the Vozoro types as ODBC sees them,
    // with the string and complex sizes taken from the settings once, and
    // the dates and time stamps under the codes of the connection's ODBC
    // version only. Asked for one type, it builds that type's rows only. No
    // service call.
    class TQTypeInfoMetadataSource : public RUR::RURMetadataSource
    {
    public:
        // One row; -1 in the marked 16-bit fields and a null text read as NULL.
        struct _SQLTypeInfo
        {
            Support::vireo_wstring m_typeName;
            vireo_int16 m_dataType;
            vireo_int32 m_columnSize;
            Support::vireo_wstring m_literalPrefix;
            Support::vireo_wstring m_literalSuffix;
            Support::vireo_wstring m_createParams;
            vireo_int16 m_nullable;
            vireo_int16 m_caseSensitive;
            vireo_int16 m_searchable;
            // -1: NULL.
            vireo_int16 m_unsignedAttribute;
            vireo_int16 m_fixedPrecScale;
            // -1: NULL.
            vireo_int16 m_autoUniqueValue;
            vireo_int16 m_minimumScale;
            vireo_int16 m_maximumScale;
            // -1: NULL.
            vireo_int16 m_intervalPrecision;
            vireo_int16 m_userDataType;
        };

        // A DATA_TYPE restriction that is not a decimal number raises.
        TQTypeInfoMetadataSource(RUR::RURRestrictionMap& in_restrictions, Support::ILogger* in_log,
                                 VozoroSettings& in_settings);

        ~TQTypeInfoMetadataSource() override;

        // The next Move starts again at the first row.
        void CloseCursor() override;

        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data, vireo_int32 in_offset,
                         vireo_int32 in_maxSize) override;

        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

    private:
        void InitializeData();

        std::vector<_SQLTypeInfo> m_rows;
        // Index into m_rows; meaningful once started.
        std::size_t m_currentRow;
        Support::ILogger* m_log;
        VozoroSettings& m_settings;
        bool m_isStarted;
    };
}
}

#endif
