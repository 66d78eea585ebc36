/*
 * Signals a parameter source used in the wrong state. It descends from CallbackException, so a
 * handler for RURException does not catch it.
 */
#ifndef VIREO_RUR_BADSTATEEXCEPTION_H
#define VIREO_RUR_BADSTATEEXCEPTION_H

#include "RUR/CallbackException.h"

namespace Vireo
{
namespace RUR
{
    // A parameter source asked for something its state does not allow.
    class BadStateException : public CallbackException
    {
    public:
        // Row and column are neighbours of the same type, so swapping them compiles without
        // complaint.
        BadStateException(vireo_int32 in_componentId,
                          const Support::vireo_wstring& in_msgKey, vireo_int32 in_rowNum,
                          vireo_int32 in_colNum);

        BadStateException(vireo_int32 in_componentId,
                          const Support::vireo_wstring& in_msgKey,
                          const std::vector<Support::vireo_wstring>& in_msgParams,
                          vireo_int32 in_rowNum, vireo_int32 in_colNum);

        ~BadStateException() override;
    };
}
}

#endif
