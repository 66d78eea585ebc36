#ifndef VIREO_SQLENGINE_ETBINARYLEFTRELATIONALEXPR_H
#define VIREO_SQLENGINE_ETBINARYLEFTRELATIONALEXPR_H

#include <utility>

#include "SQLEngine/Executor/ETree/ETBinaryExprT.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of operators with one relational input on the left and one
    // operand of kind T on the right (a filter condition, a projection or
    // aggregation list), both owned and never null. Data needs and bookmarks
    // are the input's.
    template <typename T>
    class ETBinaryLeftRelationalExpr
        : public ETBinaryExprT<ETRelationalExpr, ETRelationalExpr, T, Support::AutoPtr<ETRelationalExpr>,
                               Support::AutoPtr<T>>
    {
    public:
        bool GetDataNeeded(vireo_uint16 in_column) override
        {
            return this->GetLeftOperand()->GetDataNeeded(in_column);
        }

        vireo_uint16 GetBookmarkSize() override
        {
            return this->GetLeftOperand()->GetBookmarkSize();
        }

        void GetBookmark(unsigned char* out_bookmark) override
        {
            this->GetLeftOperand()->GetBookmark(out_bookmark);
        }

        bool GotoBookmark(const unsigned char* in_bookmark) override
        {
            return this->GetLeftOperand()->MoveToBookmark(in_bookmark);
        }

    protected:
        // A null operand raises SEInvalidArgumentException; the other is
        // deleted.
        ETBinaryLeftRelationalExpr(Support::AutoPtr<ETRelationalExpr> in_left, Support::AutoPtr<T> in_right) :
            ETBinaryExprT<ETRelationalExpr, ETRelationalExpr, T, Support::AutoPtr<ETRelationalExpr>,
                          Support::AutoPtr<T>>(std::move(in_left), std::move(in_right))
        {
        }
    };
}
}

#endif
