#ifndef VIREO_SQLENGINE_ETUPDATABLERELATIONALEXPR_H
#define VIREO_SQLENGINE_ETUPDATABLERELATIONALEXPR_H

#include <vector>

#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}

namespace RUR
{
    class IResult;
}

namespace SQLEngine
{
    // A relation that can be written to: the data store's batch protocol of
    // appends, deletes and cell writes.
    class ETUpdatableRelationalExpr : public ETRelationalExpr
    {
    public:
        typedef RURExtResultSet::DMLType DMLType;

        ~ETUpdatableRelationalExpr() override;

        bool IsUpdatableRelationalExpr() const override;

        ETUpdatableRelationalExpr* GetAsUpdatableRelationalExpr() override;

        // Appends a new empty row and stands on it.
        virtual void AppendRow() = 0;

        virtual void DeleteRow() = 0;

        // Ends a batch; the changed rows when the batch asked for columns.
        virtual Support::AutoPtr<RUR::IResult> OnFinishDMLBatch() = 0;

        virtual void OnFinishRowUpdate() = 0;

        virtual void OnStartDMLBatch(DMLType in_type, vireo_uint32 in_rowCount,
                                     const std::vector<vireo_uint16>& in_columns) = 0;

        virtual void OnStartRowUpdate() = 0;

        // Writes a cell of the current row; true when the value did not fit.
        virtual bool WriteData(vireo_uint16 in_column, Support::SqlData* in_data, vireo_int32 in_offset,
                               bool in_isDefault) = 0;

    protected:
        ETUpdatableRelationalExpr();
    };
}
}

#endif
