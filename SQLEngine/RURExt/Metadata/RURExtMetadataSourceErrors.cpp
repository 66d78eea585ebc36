#include "SQLEngine/RURExt/Metadata/RURExtMetadataSourceErrors.h"

#include <cstring>
#include <vector>

#include "RUR/BadColumnException.h"
#include "SQLEngine/RURExt/ThrowRURExtRefusal.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    void CheckRURExtMetadataDirection(RUR::RURDirection in_direction)
    {
        if (RUR::RUR_DIR_NEXT != in_direction)
        {
            ThrowRURExtRefusal(L"ResultSetTraverseDirNotSupported", static_cast<vireo_int64>(in_direction));
        }
    }

    void ThrowRURExtBadMetadataColumn(RUR::RUROutputMetadataColumnTag in_tag)
    {
        std::vector<vireo_wstring> params;
        params.push_back(NumberConverter::ConvertInt32ToWString(static_cast<vireo_int32>(in_tag)));
        VIREO_THROW(RUR::BadColumnException(LocalizableDiagnostic(RUR_ERROR, L"InvalidColumnNum", params), -1, -1));
    }

    bool OutputRURExtInt16(vireo_int16 in_value, SqlData* io_data)
    {
        io_data->SetNull(false);
        std::memcpy(io_data->GetBuffer(), &in_value, sizeof(in_value));
        return false;
    }

    bool OutputRURExtInt32(vireo_int32 in_value, SqlData* io_data)
    {
        io_data->SetNull(false);
        std::memcpy(io_data->GetBuffer(), &in_value, sizeof(in_value));
        return false;
    }

    bool OutputRURExtNull(SqlData* io_data)
    {
        io_data->SetNull(true);
        return false;
    }
}
}
