#ifndef VIREO_SQLENGINE_AENULL_H
#define VIREO_SQLENGINE_AENULL_H

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The NULL keyword: always NULL, typed as a one-character wide string
    // until an enclosing expression decides its type.
    class AENull : public AETerminalExprT<AEValueExpr>
    {
    public:
        AENull();

        ~AENull() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AENull* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // WCHAR of length 1.
        Support::SqlTypeMetadata* GetMetadata() const override;

    private:
        AENull(const AENull& in_other);

        Support::AutoPtr<Support::SqlTypeMetadata> m_nullMetadata;
    };
}
}

#endif
