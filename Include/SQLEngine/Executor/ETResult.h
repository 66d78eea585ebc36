#ifndef VIREO_SQLENGINE_ETRESULT_H
#define VIREO_SQLENGINE_ETRESULT_H

#include "RUR/IResult.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETProcedureResult;
    class ETResultSet;
    class ETRowCountResult;

    // The base of every result the engine hands to the RUR layer, with the
    // defaults of the operations a forward-only engine result does not use.
    class ETResult : public RUR::IResult
    {
    public:
        ~ETResult() override;

        // Raises SEInvalidOperationException "BulkFetch".
        vireo_uint32 BulkFetch(vireo_uint32 in_rowsetSize,
                               const std::vector<RUR::IBulkProcessor*>& in_bulkProcessors) override;

        // The columns to fetch are decided when the tree is built: nothing
        // to record, and every column counts as needed.
        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;
        bool GetDataNeeded(vireo_uint16 in_column) override;

        bool IsBulkFetchSupported(std::set<vireo_uint32>& io_columns) override;

        void SetFetchRowsetSize(vireo_uint32 in_rowsetSize) override;

        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override = 0;

        // Each answers for its own kind only and raises
        // SEInvalidOperationException naming itself otherwise.
        virtual ETProcedureResult* GetAsProcedureResult();
        virtual ETResultSet* GetAsResultSet();
        virtual ETRowCountResult* GetAsRowCountResult();

    protected:
        ETResult();

    private:
        ETResult(const ETResult&) = delete;
        ETResult& operator=(const ETResult&) = delete;
    };
}
}

#endif
