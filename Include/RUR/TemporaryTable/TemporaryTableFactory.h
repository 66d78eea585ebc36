#ifndef VIREO_RUR_TEMPORARYTABLE_TEMPORARYTABLEFACTORY_H
#define VIREO_RUR_TEMPORARYTABLE_TEMPORARYTABLEFACTORY_H

#include "RUR/TemporaryTable/TemporaryTableInfo.h"

namespace Vireo
{
namespace RUR
{
    class IMemoryContext;
    class ISwapAssistant;
    class TemporaryTable;

    class TemporaryTableFactory
    {
    public:
        // A new table owned by the caller; a null assistant throws the
        // invalid-argument error.
        static TemporaryTable* MakeNewTemporaryTable(const IMemoryContext& in_context,
                                                     Support::AutoPtr<TemporaryTableInfo> in_info,
                                                     vireo_uint32 in_longDataWidth, bool in_useCompression,
                                                     ISwapAssistant* in_swapAssistant, vireo_uint32 in_hintBlockSize,
                                                     vireo_uint32 in_minimumBlockCount);

    private:
        TemporaryTableFactory() = delete;
    };
}
}

#endif
