/*
 * Gives an error built from a message key, with or without message parameters, a type of its own,
 * so that a handler can catch it apart from other ErrorException errors.
 */
#include "Support/ThreadInterruptException.h"

namespace Vireo
{
namespace Support
{
    ThreadInterruptException::ThreadInterruptException(const vireo_wstring& in_msgKey) :
        ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, in_msgKey, -1, -1)
    {
    }

    ThreadInterruptException::ThreadInterruptException(
        const vireo_wstring& in_msgKey, const std::vector<vireo_wstring>& in_msgParams) :
        ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, in_msgKey, in_msgParams, -1, -1)
    {
    }

    ThreadInterruptException::~ThreadInterruptException()
    {
    }
}
}
