/*
 * Wraps a primary-key result so that the column descriptions come from an adapter held here, while
 * the cell values stay those of the wrapped result.
 */
#ifndef VIREO_RUR_PRIMARYKEYSRESULTADAPTER_H
#define VIREO_RUR_PRIMARYKEYSRESULTADAPTER_H

#include "RUR/ColumnsMetadataAdapter.h"
#include "RUR/SchemaResultAdapter.h"

namespace Vireo
{
namespace RUR
{
    // PRIMARY_KEYS: ORDINAL (6) described as unsigned; every value passes
    // through.
    class PrimaryKeysResultAdapter : public SchemaResultAdapter
    {
    public:
        PrimaryKeysResultAdapter();

        ~PrimaryKeysResultAdapter() override;

        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;

        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
        using IResult::RetrieveData;

        IColumns* GetSelectColumns() override;

        void TakeResult(Support::AutoPtr<IResult> in_result) override;

    private:
        // Owned by this adapter, so a plain pointer to it must not be used after the adapter is
        // destroyed.
        Support::AutoPtr<ColumnsMetadataAdapter> m_selectColumns;
    };
}
}

#endif
