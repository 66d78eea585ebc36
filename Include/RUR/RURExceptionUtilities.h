#ifndef VIREO_RUR_RUREXCEPTIONUTILITIES_H
#define VIREO_RUR_RUREXCEPTIONUTILITIES_H

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // Ready-made throws of the data-store interface.
    class RURExceptionUtilities
    {
    public:
        RURExceptionUtilities()
        {
        }

        // RURException "FuncNotSupported" with SQLSTATE "HYC00": the answer of
        // every default that a layer does not implement.
        [[noreturn]] static void RURThrowFunctionNotSupportedException();

        // RURException "RURReqSettingNotFound" with SQLSTATE "28000" and the
        // setting's name as its one parameter.
        [[noreturn]] static void RURThrowRequiredSettingNotFoundException(
            const Support::vireo_wstring& in_settingName);

        // RURException "RURMemAllocErr" with SQLSTATE "HY001": the memory a
        // request needs is not to be had within the limit.
        [[noreturn]] static void RURThrowMemAllocException();
    };
}
}

#endif
