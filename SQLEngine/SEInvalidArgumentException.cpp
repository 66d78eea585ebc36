/*
 * Reports an invalid argument as a general error, with parameters given as plain or as localizable
 * strings. The plain form uses the component SUPPORT_ERROR and the localizable form
 * SQL_ENGINE_ERROR, so the choice of constructor also decides which component the message key
 * belongs to.
 */
#include "SQLEngine/SEInvalidArgumentException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    SEInvalidArgumentException::SEInvalidArgumentException(
        const vireo_wstring& in_msgKey, const std::vector<vireo_wstring>& in_msgParams) :
        InvalidArgumentException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, in_msgKey, in_msgParams)
    {
    }

    SEInvalidArgumentException::SEInvalidArgumentException(
        const vireo_wstring& in_msgKey, std::vector<LocalizableString> in_msgParams) :
        InvalidArgumentException(
            DIAG_GENERAL_ERROR,
            LocalizableDiagnostic(SQL_ENGINE_ERROR, in_msgKey, std::move(in_msgParams)))
    {
    }

    SEInvalidArgumentException::~SEInvalidArgumentException()
    {
    }
}
}
