#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_DUMMYMEMBLOCK_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_DUMMYMEMBLOCK_H

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"

namespace Vireo
{
namespace SQLEngine
{
    // The block of an input none of whose columns is needed: it stores
    // nothing and only counts the values written, so that rows can still be
    // counted and walked. Reading a value raises "InvalidOperation"
    // ("RetrieveData"); a row left half written makes GetNumRows raise
    // "InvalidOperation" ("GetNumRows").
    class DummyMemBlock : public MemBlock
    {
    public:
        // in_numCols, the input's column count, is at least 1.
        explicit DummyMemBlock(vireo_uint16 in_numCols);

        ~DummyMemBlock() override;

        void Reset() override;
        bool CanAppendRow(bool in_useSize) const override;
        bool RetrieveData(vireo_uint16 in_column, vireo_uint32 in_row, Support::SqlData* io_data,
                          vireo_int32 in_offset, vireo_int32 in_maxSize) const override;
        void WriteData(Support::SqlData* in_data) override;
        void WriteData(const void* in_bytes, vireo_int32 in_length) override;
        void Clear() override;
        vireo_uint32 GetNumRows() const override;
        vireo_uint64 GetRequiredMemory() const override;
        vireo_int64 GetMemUsage() const override;

    private:
        vireo_uint16 m_numCols;
        vireo_uint32 m_numValues;
    };
}
}

#endif
