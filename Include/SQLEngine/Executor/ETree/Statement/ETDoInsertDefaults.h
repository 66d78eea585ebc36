#ifndef VIREO_SQLENGINE_ETDOINSERTDEFAULTS_H
#define VIREO_SQLENGINE_ETDOINSERTDEFAULTS_H

#include <vector>

#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IResult;
}

namespace SQLEngine
{
    class ETNode;
    class ETTable;

    // INSERT ... DEFAULT VALUES: one row of the columns' defaults per
    // parameter set.
    class ETDoInsertDefaults
    {
    public:
        struct Params
        {
            Params() : m_coalesceParameterSets(false)
            {
            }

            Support::AutoPtr<ETTable> m_table;
            bool m_coalesceParameterSets;
            std::vector<vireo_uint16> m_requestedColumns;
        };

        // Takes the table out of the parameters. A missing table or a
        // requested column out of range raises SEInvalidArgumentException.
        explicit ETDoInsertDefaults(Params& io_params);

        ~ETDoInsertDefaults();

        // Opens the table and, when coalescing, a batch expecting one row per
        // set; the table is closed again when the batch does not open.
        void DoBeginExecution(vireo_uint32 in_numParamSets);

        // Appends the row. A default the store reports truncated raises
        // SE_ERR_RIGHT_DATA_TRUNCATION with NO_ROW_NUMBER and the 1-based
        // table column.
        Support::AutoPtr<RUR::IResult> DoExecuteCurrentParamSet();

        // The table must be open (assertion "in_relationalExpr.IsOpen()").
        Support::AutoPtr<RUR::IResult> DoEndExecution();

        vireo_uint64 GetRowCount() const
        {
            return 1;
        }

        // The table is the only child.
        vireo_uint32 GetChildCount() const
        {
            return 1;
        }

        ETNode* GetChild(vireo_uint32 in_index);

    private:
        ETDoInsertDefaults(const ETDoInsertDefaults&) = delete;
        ETDoInsertDefaults& operator=(const ETDoInsertDefaults&) = delete;

        Support::AutoPtr<ETTable> m_tableOperand;
        const bool m_coalesceParameterSets;
        const std::vector<vireo_uint16> m_requestedColumns;
    };
}
}

#endif
