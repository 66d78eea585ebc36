#include "SQLEngine/AETree/AEOperandSlot.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    void AERaiseInvalidArgument(const char* in_file, int in_line)
    {
        SETHROW(SEInvalidArgumentException(Support::VE_EK_INVALID_ARG, SESourceSite(in_file, in_line)));
    }

    void AERaiseInvalidOperation(const char* in_operation, const char* in_file, int in_line)
    {
        SETHROW(SEInvalidOperationException(Support::VE_EK_INVALID_OPR,
                                            SEOperationSite(in_operation, in_file, in_line)));
    }
}
}
