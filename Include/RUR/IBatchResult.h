#ifndef VIREO_RUR_IBATCHRESULT_H
#define VIREO_RUR_IBATCHRESULT_H

#include <vector>

#include "Support/ErrorException.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // The outcomes of a batch, one per text executed, read as a cursor.
    class IBatchResult
    {
    public:
        virtual ~IBatchResult() {}

        // Moves to the next text: 0 when it gave a row count, 1 when it gave
        // errors, 2 when there is none.
        virtual vireo_int32 MoveNext() = 0;

        // False when the current text's row count is not known.
        virtual bool GetCurrentRowCount(vireo_uint64& out_rowCount) const = 0;

        virtual const std::vector<Support::ErrorException>& GetCurrentErrors() const = 0;
    };
}
}

#endif
