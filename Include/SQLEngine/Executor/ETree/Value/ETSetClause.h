#ifndef VIREO_SQLENGINE_ETSETCLAUSE_H
#define VIREO_SQLENGINE_ETSETCLAUSE_H

#include "SQLEngine/Executor/ETree/Value/ETUnaryValueExpr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // One assignment of an UPDATE: the value (the only child) that column
    // in_columnIndex of the target receives.
    class ETSetClause : public ETUnaryValueExpr
    {
    public:
        // A null value raises SEInvalidArgumentException.
        ETSetClause(vireo_uint16 in_columnIndex, Support::SharedPtr<ETValueExpr> in_value);

        ~ETSetClause() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

        // The value's; true when more of it remains.
        bool RetrieveData(Support::DataRequest& io_request) override;

        vireo_uint16 GetColumnIndex() const
        {
            return m_columnIndex;
        }

    private:
        const vireo_uint16 m_columnIndex;
    };
}
}

#endif
