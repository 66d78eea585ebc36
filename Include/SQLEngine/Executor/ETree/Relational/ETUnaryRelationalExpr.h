#ifndef VIREO_SQLENGINE_ETUNARYRELATIONALEXPR_H
#define VIREO_SQLENGINE_ETUNARYRELATIONALEXPR_H

#include "SQLEngine/Executor/ETree/ETUnaryExprT.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of operators with one relational input (owned, never null).
    // Its bookmarks are the input's, byte for byte, unless the operator has
    // its own.
    class ETUnaryRelationalExpr
        : public ETUnaryExprT<ETRelationalExpr, ETRelationalExpr, Support::AutoPtr<ETRelationalExpr>>
    {
    public:
        ~ETUnaryRelationalExpr() override;

        bool GetDataNeeded(vireo_uint16 in_column) override;

        vireo_uint16 GetBookmarkSize() override;
        void GetBookmark(unsigned char* out_bookmark) override;
        bool GotoBookmark(const unsigned char* in_bookmark) override;

    protected:
        // A null input raises SEInvalidArgumentException.
        explicit ETUnaryRelationalExpr(Support::AutoPtr<ETRelationalExpr> in_operand);
    };
}
}

#endif
