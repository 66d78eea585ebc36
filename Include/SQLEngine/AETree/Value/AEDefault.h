#ifndef VIREO_SQLENGINE_AEDEFAULT_H
#define VIREO_SQLENGINE_AEDEFAULT_H

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The DEFAULT keyword of an INSERT, UPDATE, UPSERT or MERGE. Its type is
    // the target column's, given by the statement that resolves the column:
    // a reference to the column's metadata, which must outlive the node and
    // its copies.
    class AEDefault : public AETerminalExprT<AEValueExpr>
    {
    public:
        AEDefault();

        ~AEDefault() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEDefault* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // Before SetMetadata: SEInvalidOperationException.
        Support::SqlTypeMetadata* GetMetadata() const override;

        AEDefault* GetAsDefault() override;
        const AEDefault* GetAsDefault() const override;

        // Refers to in_metadata, not a copy.
        void SetMetadata(const Support::SqlTypeMetadata& in_metadata);

    private:
        AEDefault(const AEDefault& in_other);

        const Support::SqlTypeMetadata* m_defaultMetadata;
    };
}
}

#endif
