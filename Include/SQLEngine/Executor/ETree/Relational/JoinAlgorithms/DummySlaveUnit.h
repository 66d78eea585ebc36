#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_DUMMYSLAVEUNIT_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_DUMMYSLAVEUNIT_H

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ISlaveJoinUnit.h"

namespace Vireo
{
namespace SQLEngine
{
    // The slave of a hash-join pair whose other side is absent: it never
    // yields a row, so every master row comes out as an outer row.
    class DummySlaveUnit : public ISlaveJoinUnit
    {
    public:
        DummySlaveUnit();

        ~DummySlaveUnit() override;

        // SEInvalidOperationException ("RetrieveData"): there is never a
        // current row.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        void Close() override;

        bool MoveToNextRow() override;

        void Match() override;

        // Nothing to stand on; false.
        bool Seek(IRowView* in_masterRow) override;

        bool MoveOuter() override;

        void SetOutputOuter() override;

        bool HasOuterRows() const override;
    };
}
}

#endif
