#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_BLOCKJOINUNIT_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_BLOCKJOINUNIT_H

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinUnit.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETTableInRowlist;
    class IRowView;

    // The rows of one cached block of an input: moved to a block, it walks
    // the block's rows from the first. The table is borrowed.
    class BlockJoinUnit : public IJoinUnit
    {
    public:
        explicit BlockJoinUnit(ETTableInRowlist& in_table);

        ~BlockJoinUnit() override;

        // The column of the current row. Without a block, or off a row,
        // raises SEInvalidOperationException ("RetrieveData").
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        // The same as Reset.
        void Close() override;

        // The next row of the block; without a block raises
        // SEInvalidOperationException ("MoveToNextRow").
        bool MoveToNextRow() override;

        void Match() override;

        // The table's block made current, the walk not begun; true when
        // the block has rows.
        virtual bool MoveToBlock(vireo_uint64 in_block);

        // The next MoveToNextRow starts again at the block's first row.
        virtual void Seek(IRowView* in_row);

        // No block.
        virtual void Reset();

        // Opens the table.
        void OpenRelation();

    private:
        ETTableInRowlist& m_table;
        vireo_int32 m_numRowsInBlock;
        bool m_isStarted;
        vireo_uint32 m_rowInBlock;
    };
}
}

#endif
