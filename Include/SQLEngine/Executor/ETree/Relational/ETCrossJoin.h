#ifndef VIREO_SQLENGINE_ETCROSSJOIN_H
#define VIREO_SQLENGINE_ETCROSSJOIN_H

#include "SQLEngine/Executor/ETree/Relational/ETJoin.h"

namespace Vireo
{
namespace SQLEngine
{
    // The Cartesian product as a nested loop, left input outside: every
    // left row with every right row, in left-major order. The right input
    // is reset when the next left row is reached.
    class ETCrossJoin : public ETJoin
    {
    public:
        // Takes both over; a null input raises SEInvalidArgumentException.
        ETCrossJoin(Support::AutoPtr<ETRelationalExpr> in_left, Support::AutoPtr<ETRelationalExpr> in_right);

        ~ETCrossJoin() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETCrossJoin".
        Support::vireo_wstring GetLogString() const override;

        // The left input, then the right, with the caller's cursor type and
        // no row limit.
        void Open(const Context& in_context) override;
        bool IsOpen() const override;
        void Close() override;

        // The left input only: the right one is reset when the next left row
        // is reached.
        void Reset() override;

        // The left input only: the right one is read again for every left
        // row, so the caches below it stay.
        void DisableCacheSelectivelyInSubtree() override;

        // The product of the inputs' counts; false when either is unknown or
        // the product overflows 64 bits.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;
        bool DoMove(const ETMoveRequest& in_request) override;

    private:
        // The next move must first advance the left input.
        bool m_advanceOuter;
    };
}
}

#endif
