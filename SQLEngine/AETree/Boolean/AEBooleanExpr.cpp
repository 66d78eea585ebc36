/*
 * Holds what boolean expression nodes have in common: type and column metadata, an optimized flag,
 * and down casts that throw unless a subclass overrides them. The node owns its metadata and can
 * keep a second, saved pair, the types it had before being retyped for bound parameters.
 * RetypesForBoundMarkers saves that pair and restores it, so the same tree can be bound repeatedly
 * with different types.
 */
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace
{
    const char* const BOOLEAN_EXPR_FILE = "AETree/Boolean/AEBooleanExpr";
}

// Defines the const and non-const form of one cast, both of which throw with the method's name as
// text. A class overrides the pair for its own type, so callers check the node type before they
// cast.
#define AE_BOOLEAN_REFUSED_DOWN_CAST(in_class, in_name)                                          \
    in_class* AEBooleanExpr::in_name()                                                           \
    {                                                                                            \
        SE_THROW_INVALID_OPR(#in_name, BOOLEAN_EXPR_FILE);                                       \
    }                                                                                            \
    const in_class* AEBooleanExpr::in_name() const                                               \
    {                                                                                            \
        SE_THROW_INVALID_OPR(#in_name, BOOLEAN_EXPR_FILE);                                       \
    }

namespace Vireo
{
namespace SQLEngine
{
    AEBooleanExpr::AEBooleanExpr() : m_hasBeenOptimized(false), m_materializedExpr(nullptr)
    {
    }

    // Copies all four metadata objects deeply, so original and copy can be retyped independently.
    // The optimized flag carries over, but the materialized expression does not: the copy starts
    // with null.
    AEBooleanExpr::AEBooleanExpr(const AEBooleanExpr& in_other) :
        AENode(in_other),
        m_metadata(in_other.m_metadata.IsNull() ? nullptr : in_other.m_metadata->Clone()),
        m_columnMetadata(in_other.m_columnMetadata.IsNull() ? nullptr : in_other.m_columnMetadata->Clone()),
        m_builtMetadata(in_other.m_builtMetadata.IsNull() ? nullptr : in_other.m_builtMetadata->Clone()),
        m_builtColumnMetadata(in_other.m_builtColumnMetadata.IsNull() ? nullptr
                                                                      : in_other.m_builtColumnMetadata->Clone()),
        m_hasBeenOptimized(in_other.m_hasBeenOptimized),
        m_materializedExpr(nullptr)
    {
    }

    AEBooleanExpr::~AEBooleanExpr()
    {
    }

    bool AEBooleanExpr::IsBooleanExpr() const
    {
        return true;
    }

    AEBooleanExpr* AEBooleanExpr::GetAsBooleanExpr()
    {
        return this;
    }

    const AEBooleanExpr* AEBooleanExpr::GetAsBooleanExpr() const
    {
        return this;
    }

    bool AEBooleanExpr::IsBinaryBooleanExpr() const
    {
        return false;
    }

    bool AEBooleanExpr::IsPredicate() const
    {
        return false;
    }

    void AEBooleanExpr::SetMetadata(AutoPtr<SqlTypeMetadata> in_metadata)
    {
        // Takes over ownership and replaces the metadata held so far, so a pointer obtained
        // earlier from GetMetadata must not be used after this call.
        m_metadata.Reset(in_metadata.Relinquish());
    }

    SqlTypeMetadata* AEBooleanExpr::GetMetadata() const
    {
        return m_metadata.Get();
    }

    void AEBooleanExpr::SetColumnMetadata(AutoPtr<RUR::RURColumnMetadata> in_metadata)
    {
        m_columnMetadata.Reset(in_metadata.Relinquish());
    }

    RUR::RURColumnMetadata* AEBooleanExpr::GetColumnMetadata()
    {
        return m_columnMetadata.Get();
    }

    const RUR::RURColumnMetadata* AEBooleanExpr::GetColumnMetadata() const
    {
        return m_columnMetadata.Get();
    }

    // Returns true if every given type is a number type, which leaves the node ready to be
    // retyped, and false after putting back the saved types, if there are any. An empty list
    // counts as all numbers. The entries must not be null, as they are dereferenced.
    bool AEBooleanExpr::RetypesForBoundMarkers(Span<const SqlTypeMetadata* const> in_types)
    {
        bool numbers = true;
        for (size_t i = 0; numbers && (i < in_types.size()); ++i)
        {
            numbers = AEMetadataUtils::IsNumberType(*in_types[i]);
        }
        if (numbers)
        {
            // Saves the types only once. On a second binding with numbers m_metadata may already
            // hold a retyped result, and saving that would lose the types to go back to.
            if (m_builtMetadata.IsNull() && !m_metadata.IsNull())
            {
                m_builtMetadata.Reset(m_metadata->Clone());
                m_builtColumnMetadata.Reset(m_columnMetadata.IsNull() ? nullptr : m_columnMetadata->Clone());
            }
            return true;
        }
        if (!m_builtMetadata.IsNull())
        {
            // Restores clones and keeps the saved pair for later bindings. If type A was saved and
            // the node then set to B, a binding with text brings back A, and so does the next one
            // after another change.
            SetMetadata(AutoPtr<SqlTypeMetadata>(m_builtMetadata->Clone()));
            SetColumnMetadata(AutoPtr<RUR::RURColumnMetadata>(
                m_builtColumnMetadata.IsNull() ? nullptr : m_builtColumnMetadata->Clone()));
        }
        return false;
    }

    void AEBooleanExpr::SetHasBeenOptimized(bool in_hasBeenOptimized)
    {
        m_hasBeenOptimized = in_hasBeenOptimized;
    }

    bool AEBooleanExpr::HasBeenOptimized() const
    {
        return m_hasBeenOptimized;
    }

    AE_BOOLEAN_REFUSED_DOWN_CAST(AEBinaryBooleanExpr, GetAsBinaryBooleanExpr)
    AE_BOOLEAN_REFUSED_DOWN_CAST(AEAnd, GetAsAnd)
    AE_BOOLEAN_REFUSED_DOWN_CAST(AEBooleanTrue, GetAsBooleanTrue)
    AE_BOOLEAN_REFUSED_DOWN_CAST(AEComparison, GetAsComparison)
    AE_BOOLEAN_REFUSED_DOWN_CAST(AEExistsPredicate, GetAsExistsPredicate)
    AE_BOOLEAN_REFUSED_DOWN_CAST(AEInPredicate, GetAsInPredicate)
    AE_BOOLEAN_REFUSED_DOWN_CAST(AELikePredicate, GetAsLikePredicate)
    AE_BOOLEAN_REFUSED_DOWN_CAST(AENot, GetAsNot)
    AE_BOOLEAN_REFUSED_DOWN_CAST(AENullPredicate, GetAsNullPredicate)
    AE_BOOLEAN_REFUSED_DOWN_CAST(AEOr, GetAsOr)
    AE_BOOLEAN_REFUSED_DOWN_CAST(AEQuantifiedComparison, GetAsQuantifiedComparison)
}
}
