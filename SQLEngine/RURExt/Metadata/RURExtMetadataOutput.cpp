#include "SQLEngine/RURExt/Metadata/RURExtMetadataOutput.h"

#include <sql.h>

#include <cstring>
#include <vector>

#include "RUR/BadColumnException.h"
#include "SQLEngine/RURExt/ThrowRURExtRefusal.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SupportError.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        template <typename T>
        bool OutputFixed(T in_value, SqlData* io_data)
        {
            io_data->SetNull(false);
            std::memcpy(io_data->GetBuffer(), &in_value, sizeof(in_value));
            return false;
        }
    }

    bool OutputMetadataInt16(vireo_int16 in_value, SqlData* io_data)
    {
        return OutputFixed(in_value, io_data);
    }

    bool OutputMetadataInt32(vireo_int32 in_value, SqlData* io_data)
    {
        return OutputFixed(in_value, io_data);
    }

    bool OutputMetadataInHolderWidth(vireo_int32 in_value, SqlData* io_data)
    {
        if (SQL_SMALLINT == io_data->GetMetadata()->GetSqlType())
        {
            return OutputFixed(static_cast<vireo_int16>(in_value), io_data);
        }
        return OutputFixed(in_value, io_data);
    }

    bool OutputMetadataByte(vireo_uint8 in_value, SqlData* io_data)
    {
        return OutputFixed(in_value, io_data);
    }

    bool OutputMetadataNull(SqlData* io_data)
    {
        io_data->SetNull(true);
        return false;
    }

    void ThrowMetadataColumnNotAnswered(RUR::RUROutputMetadataColumnTag in_tag)
    {
        std::vector<vireo_wstring> params;
        params.push_back(NumberConverter::ConvertInt32ToWString(static_cast<vireo_int32>(in_tag)));
        VIREO_THROW(RUR::BadColumnException(LocalizableDiagnostic(RUR_ERROR, L"InvalidColumnNum", params), -1, -1));
    }

    void CheckMetadataDirection(RUR::RURDirection in_direction)
    {
        if (RUR::RUR_DIR_NEXT != in_direction)
        {
            ThrowRURExtRefusal(L"ResultSetTraverseDirNotSupported", static_cast<vireo_int64>(in_direction));
        }
    }

    vireo_wstring FindMetadataRestriction(const RUR::RURRestrictionMap& in_restrictions,
                                          RUR::RUROutputMetadataColumnTag in_tag)
    {
        const RUR::RURRestrictionMap::const_iterator found = in_restrictions.find(in_tag);
        return (in_restrictions.end() == found) ? vireo_wstring() : found->second;
    }
}
}
