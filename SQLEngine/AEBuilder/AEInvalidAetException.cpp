#include "SQLEngine/AEBuilder/AEInvalidAetException.h"

#include "Support/LocalizableDiagnostic.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    const vireo_wstring AE_EK_INVALID_AET(L"InvalidAET");

    AEInvalidAetException::AEInvalidAetException(const vireo_wstring& in_msgKey,
                                                 std::vector<LocalizableString> in_msgParams) :
        SESqlEngineException(
            DIAG_GENERAL_ERROR,
            LocalizableDiagnostic(SQL_ENGINE_ERROR, in_msgKey, std::move(in_msgParams)), -1, -1)
    {
    }

    AEInvalidAetException::AEInvalidAetException(const vireo_wstring& in_msgKey,
                                                 const std::vector<vireo_wstring>& in_msgParams) :
        AEInvalidAetException(in_msgKey, std::vector<LocalizableString>(in_msgParams.begin(), in_msgParams.end()))
    {
    }

    AEInvalidAetException::~AEInvalidAetException()
    {
    }
}
}
