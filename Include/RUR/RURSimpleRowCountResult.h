#ifndef VIREO_RUR_RURSIMPLEROWCOUNTRESULT_H
#define VIREO_RUR_RURSIMPLEROWCOUNTRESULT_H

#include "RUR/RURRowCountResult.h"

namespace Vireo
{
namespace RUR
{
    // A row count that is simply set, known or not.
    class RURSimpleRowCountResult : public RURRowCountResult
    {
    public:
        // The 32-bit count with all bits set stands for an unknown count.
        static const vireo_uint32 UNKNOWN_ROW_COUNT = 0xFFFFFFFFU;

        explicit RURSimpleRowCountResult(vireo_uint32 in_rowCount);

        RURSimpleRowCountResult(vireo_uint64 in_rowCount, bool in_hasRowCount);

        ~RURSimpleRowCountResult() override;

        using RURRowCountResult::GetRowCount;

        bool HasRowCount() override;

        // Writes the count only when it is known.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        virtual void SetRowCount(vireo_uint32 in_rowCount);

        virtual void SetRowCount(vireo_uint64 in_rowCount, bool in_hasRowCount);

    private:
        vireo_uint64 m_rowCount;
        bool m_hasRowCount;
    };
}
}

#endif
