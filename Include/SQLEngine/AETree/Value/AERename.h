#ifndef VIREO_SQLENGINE_AERENAME_H
#define VIREO_SQLENGINE_AERENAME_H

#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // An alias of a value: the alias is its name and label at all times,
    // every other column attribute (table, schema and catalog names among
    // them) and the type are its operand's.
    class AERename : public AEUnaryValueExpr
    {
    public:
        // An empty alias raises SEInvalidArgumentException.
        AERename(Support::SharedPtr<AEValueExpr> in_operand, const Support::vireo_wstring& in_name);

        ~AERename() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AERename* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // The node's own column metadata, refreshed from the operand.
        RUR::RURColumnMetadata* GetColumnMetadata() const override;

        AERename* GetAsRename() override;
        const AERename* GetAsRename() const override;

        // The operand changes: the alias takes the new operand's attributes.
        void SetOperand(Support::SharedPtr<AEValueExpr> in_operand) override;

        // A new alias (in place of the value base's naming, which a named
        // value refuses); an empty one raises SEInvalidArgumentException and
        // the old alias stays.
        void SetName(const Support::vireo_wstring& in_name);

    private:
        AERename(const AERename& in_other);

        // Copies every attribute of the operand's column metadata but the
        // name and the label, which stay the alias.
        void Refresh() const;
    };
}
}

#endif
