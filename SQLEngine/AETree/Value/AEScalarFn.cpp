/*
 * A scalar function call with its name, id, arguments, result metadata and the types expected of
 * its arguments. The constructor takes metadata from its caller, while UpdateMetadata asks the
 * factory for a new set and stores it only when the result type differs. The expected types travel
 * as raw pointers until TakeArgMetadata makes the node their owner, so each path must either hand
 * them over or free them.
 */
#include "SQLEngine/AETree/Value/AEScalarFn.h"

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const SCALAR_FN_FILE = "AETree/Value/AEScalarFn";

    // More arguments than the value and its target name a conversion's type.
    const vireo_uint32 SCALAR_FN_ARGS_WITHOUT_CONVERT_TYPE = 2;

    // Frees the types of a refused or unneeded metadata refresh.
    void FreeScalarFnArgTypes(std::vector<SqlTypeMetadata*>& io_types)
    {
        for (SqlTypeMetadata* type : io_types)
        {
            delete type;
        }
        // Clearing the vector leaves no stale pointers that could be freed a second time.
        io_types.clear();
    }
}

namespace Vireo
{
namespace SQLEngine
{
    // in_argMetadata comes back empty, as its types then belong to the node.
    AEScalarFn::AEScalarFn(const vireo_wstring& in_name, SEScalarFnID in_id, AutoPtr<SqlTypeMetadata> in_metadata,
                           AutoPtr<RUR::RURColumnMetadata> in_columnMetadata, AutoPtr<AEValueList> in_arguments,
                           std::vector<SqlTypeMetadata*>& in_argMetadata) :
        m_scalarFnName(in_name), m_scalarFnID(in_id), m_hasConvertTypeParameter(false)
    {
        if (!in_arguments.IsNull())
        {
            // Both flags are read before the list is moved away. Two arguments give false here and
            // three give true. SetArguments does not work the flags out again.
            m_hasConvertTypeParameter = in_arguments->GetChildCount() > SCALAR_FN_ARGS_WITHOUT_CONVERT_TYPE;
            m_isDynamicParameterExpr = in_arguments->HasDynamicParameterExpr();
            SetArguments(std::move(in_arguments));
        }
        m_typeMetadata = std::move(in_metadata);
        // Without new column metadata the node keeps the object it has; MakeUnnamed needs one to
        // write to.
        if (!in_columnMetadata.IsNull())
        {
            m_colMetadata = std::move(in_columnMetadata);
        }
        MakeUnnamed();
        TakeArgMetadata(in_argMetadata);
    }

    AEScalarFn::AEScalarFn(const AEScalarFn& in_other) :
        AEValueExpr(in_other),
        m_scalarFnName(in_other.m_scalarFnName),
        m_scalarFnID(in_other.m_scalarFnID),
        m_arguments(in_other.m_arguments),
        m_hasConvertTypeParameter(in_other.m_hasConvertTypeParameter)
    {
        // The holder came by copy from the other node, so it has to be tied to this one.
        m_arguments.Attach(this);
        // Reserving first means that no push_back has to grow the storage while a fresh clone is
        // held only by a raw pointer.
        m_argMetadata.reserve(in_other.m_argMetadata.size());
        for (const SqlTypeMetadata* type : in_other.m_argMetadata)
        {
            m_argMetadata.push_back(type->Clone());
        }
    }

    AEScalarFn::~AEScalarFn()
    {
    }

    void AEScalarFn::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitScalarFn(this);
    }

    AEScalarFn* AEScalarFn::Clone() const
    {
        return new AEScalarFn(*this);
    }

    AENodeType AEScalarFn::GetNodeType() const
    {
        return AE_NT_VX_SCALAR_FN;
    }

    vireo_wstring AEScalarFn::GetLogString() const
    {
        return vireo_wstring(L"AEScalarFn: ") + m_scalarFnName;
    }

    // The argument list as a whole is the single child, so a call with five arguments still
    // reports 1.
    vireo_uint32 AEScalarFn::GetChildCount() const
    {
        return HasArguments() ? 1 : 0;
    }

    AENode* AEScalarFn::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AEScalarFn*>(this)->GetChild(in_index));
    }

    const AENode* AEScalarFn::GetChild(vireo_uint32 in_index) const
    {
        // The index is checked first: index 1 is an invalid argument even without arguments, while
        // index 0 without a list is an invalid operation.
        if (0 != in_index)
        {
            SE_THROW_INVALID_ARG(SCALAR_FN_FILE);
        }
        if (!HasArguments())
        {
            SE_THROW_INVALID_OPR("GetChild", SCALAR_FN_FILE);
        }
        return m_arguments.Get();
    }

    void AEScalarFn::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        out_dependencies.push_back(m_arguments.Get());
    }

    void AEScalarFn::UpdateMetadata(RURExtDataEngineContext& in_context)
    {
        AutoPtr<SqlTypeMetadata> metadata;
        AutoPtr<RUR::RURColumnMetadata> columnMetadata;
        std::vector<SqlTypeMetadata*> argMetadata;
        try
        {
            // Results go to locals, so a throw from either factory call leaves the node's metadata
            // as it was. The AutoPtr locals free themselves; the raw argument types do not, which
            // is why the catch block exists.
            AEScalarFnMetadataFactory::MakeNewMetadata(&in_context, m_scalarFnName, m_scalarFnID, m_arguments.Get(),
                                                       metadata, columnMetadata, argMetadata);
            AEScalarFnMetadataFactory::ValidateMetadata(&in_context, m_scalarFnName, m_scalarFnID, m_arguments.Get());
        }
        catch (...)
        {
            FreeScalarFnArgTypes(argMetadata);
            throw;
        }
        VIREO_ASSERT(!metadata.IsNull());
        // The null test must come first, because the comparisons after it dereference
        // m_typeMetadata.
        const bool changed = m_typeMetadata.IsNull() || (metadata->GetSqlType() != m_typeMetadata->GetSqlType()) ||
                             (metadata->IsUnsigned() != m_typeMetadata->IsUnsigned()) ||
                             (metadata->GetLength() != m_typeMetadata->GetLength());
        if (!changed)
        {
            // The node keeps its present objects, so pointers and spans obtained earlier stay
            // valid.
            FreeScalarFnArgTypes(argMetadata);
            return;
        }
        m_typeMetadata = std::move(metadata);
        if (!columnMetadata.IsNull())
        {
            m_colMetadata = std::move(columnMetadata);
        }
        MakeUnnamed();
        TakeArgMetadata(argMetadata);
    }

    bool AEScalarFn::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        if (in_another->GetNodeType() != GetNodeType())
        {
            return false;
        }
        const AEScalarFn* other = in_another->GetAsValueExpr()->GetAsScalarFn();
        // A known id settles the matter alone; names count only when both ids are unknown.
        // Arguments are not compared, so two calls of one function with different arguments are
        // equal here.
        if (SE_FN_UNKNOWN != m_scalarFnID)
        {
            return m_scalarFnID == other->m_scalarFnID;
        }
        return (SE_FN_UNKNOWN == other->m_scalarFnID) && m_scalarFnName.IsEqual(other->m_scalarFnName, false);
    }

    AEScalarFn* AEScalarFn::GetAsScalarFn()
    {
        return this;
    }

    const AEScalarFn* AEScalarFn::GetAsScalarFn() const
    {
        return this;
    }

    // A plain scalar function throws here instead of returning null, so the result cannot be used
    // to test for a cast.
    AECastFn* AEScalarFn::GetAsCastFn()
    {
        SE_THROW_INVALID_OPR("GetAsCastFn", SCALAR_FN_FILE);
    }

    const AECastFn* AEScalarFn::GetAsCastFn() const
    {
        SE_THROW_INVALID_OPR("GetAsCastFn", SCALAR_FN_FILE);
    }

    AutoPtr<AEValueList> AEScalarFn::TakeArguments()
    {
        return m_arguments.Take("TakeArguments", SCALAR_FN_FILE, __LINE__);
    }

    void AEScalarFn::SetArguments(AutoPtr<AEValueList> in_arguments)
    {
        m_arguments.Set(std::move(in_arguments), this, "SetArguments", SCALAR_FN_FILE, __LINE__);
    }

    // The span only views m_argMetadata. Do not hold it across UpdateMetadata, which may replace
    // and free the types.
    Span<const SqlTypeMetadata* const> AEScalarFn::GetExpectedArgMetadata() const
    {
        return Span<const SqlTypeMetadata* const>(m_argMetadata.data(), m_argMetadata.size());
    }

    // Leaves io_argMetadata empty on success and on failure, so the caller must not free the types
    // again. The node's previous types stay in place until the swap, and a throw before it does
    // not touch them.
    void AEScalarFn::TakeArgMetadata(std::vector<SqlTypeMetadata*>& io_argMetadata)
    {
        AutoVector<SqlTypeMetadata> taken;
        try
        {
            taken.TakeOwnership(io_argMetadata.begin(), io_argMetadata.end());
        }
        catch (...)
        {
            // TakeOwnership freed them.
            io_argMetadata.clear();
            throw;
        }
        io_argMetadata.clear();
        // The previous types go with taken.
        m_argMetadata.swap(taken);
    }

    // Has to run after the column metadata is replaced, since the new object may bring a name with
    // it.
    void AEScalarFn::MakeUnnamed()
    {
        m_colMetadata->m_unnamed = true;
        m_colMetadata->m_name = vireo_wstring();
    }
}
}
