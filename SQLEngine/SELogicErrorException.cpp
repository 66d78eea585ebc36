/*
 * Reports an internal logic error as a general error of the SQL engine, without a row or column:
 * both are passed as -1.
 */
#include "SQLEngine/SELogicErrorException.h"

#include "Support/LocalizableDiagnostic.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    // Built at run time during static initialization, so static objects of other units cannot rely
    // on it while they are being built.
    const vireo_wstring SE_EK_LOGIC_ERROR(L"LogicError");

    SELogicErrorException::SELogicErrorException(const vireo_wstring& in_msgKey,
                                                 const std::vector<vireo_wstring>& in_msgParams) :
        SESqlEngineException(DIAG_GENERAL_ERROR, in_msgKey, in_msgParams, -1, -1)
    {
    }

    // Names SQL_ENGINE_ERROR itself, because the base constructor for a ready diagnostic adds no
    // component.
    SELogicErrorException::SELogicErrorException(const vireo_wstring& in_msgKey,
                                                 std::vector<LocalizableString> in_msgParams) :
        SESqlEngineException(
            DIAG_GENERAL_ERROR,
            LocalizableDiagnostic(SQL_ENGINE_ERROR, in_msgKey, std::move(in_msgParams)), -1, -1)
    {
    }

    SELogicErrorException::~SELogicErrorException()
    {
    }
}
}
