/*
 * Gives its operand a new name while passing on the rest of the operand's column metadata. The
 * node has its own metadata object, which Refresh overwrites from the operand before putting the
 * alias back. This happens on construction, when the operand is replaced and on each
 * GetColumnMetadata call, so later changes in the operand show through.
 */
#include "SQLEngine/AETree/Value/AERename.h"

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AERename::AERename(SharedPtr<AEValueExpr> in_operand, const vireo_wstring& in_name) :
        AEUnaryValueExpr(std::move(in_operand))
    {
        // The name has to be set first, because Refresh saves the alias from m_name and writes it
        // back.
        SetName(in_name);
        Refresh();
    }

    AERename::AERename(const AERename& in_other) : AEUnaryValueExpr(in_other)
    {
    }

    AERename::~AERename()
    {
    }

    void AERename::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitRename(this);
    }

    AERename* AERename::Clone() const
    {
        return new AERename(*this);
    }

    AENodeType AERename::GetNodeType() const
    {
        return AE_NT_VX_RENAME;
    }

    vireo_wstring AERename::GetLogString() const
    {
        return vireo_wstring(L"AERename: ") + m_colMetadata->m_name;
    }

    RUR::RURColumnMetadata* AERename::GetColumnMetadata() const
    {
        Refresh();
        return m_colMetadata.Get();
    }

    AERename* AERename::GetAsRename()
    {
        return this;
    }

    const AERename* AERename::GetAsRename() const
    {
        return this;
    }

    void AERename::SetOperand(SharedPtr<AEValueExpr> in_operand)
    {
        AEUnaryValueExpr::SetOperand(std::move(in_operand));
        Refresh();
    }

    void AERename::SetName(const vireo_wstring& in_name)
    {
        if (0 == in_name.GetLength())
        {
            SE_THROW_INVALID_ARG("AETree/Value/AERename");
        }
        m_colMetadata->m_name = in_name;
        m_colMetadata->m_label = in_name;
        m_colMetadata->m_unnamed = false;
    }

    void AERename::Refresh() const
    {
        const AEValueExpr* operand = GetOperand();
        // With no operand to read, the metadata stays as it last was.
        if (nullptr == operand)
        {
            return;
        }
        // This must be a copy, since the next statement overwrites m_name. For operand PRICE and
        // alias COST, the metadata reads PRICE until COST is put back below.
        const vireo_wstring alias = m_colMetadata->m_name;
        *m_colMetadata = *operand->GetColumnMetadata();
        m_colMetadata->m_name = alias;
        m_colMetadata->m_label = alias;
        m_colMetadata->m_unnamed = false;
    }
}
}
