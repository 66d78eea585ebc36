/*
 * Holds what comparisons between a value and a subquery have in common: the two operands, one
 * buffer for each and an optional cache of subquery values. Opening and closing treat the operands
 * as a pair. The right buffer is filled either from the relation's current row or from a kept
 * value, and both ways leave it in the same form, so the comparison needn't know the source. Both
 * buffers are reused from one evaluation to the next, which is why their NULL flag and length are
 * cleared explicitly.
 */
#include "SQLEngine/Executor/ETree/Boolean/ETComplexBooleanExpr.h"

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

namespace Vireo
{
namespace SQLEngine
{
    // Both buffers get the same metadata, so the two sides are retrieved as one common type and
    // can be compared directly.
    ETComplexBooleanExpr::ETComplexBooleanExpr(const Support::SqlTypeMetadata& in_metadata,
                                               Support::SharedPtr<ETValueExpr> in_left,
                                               Support::AutoPtr<ETRelationalExpr> in_right) :
        ETBinaryExprT(std::move(in_left), std::move(in_right)),
        m_leftData(in_metadata, true),
        m_rightData(in_metadata, true)
    {
        // Whole values: a comparison never reads a value in pieces.
        m_rightData.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
        m_leftData.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
    }

    ETComplexBooleanExpr::~ETComplexBooleanExpr()
    {
    }

    void ETComplexBooleanExpr::Open()
    {
        m_left->Open();
        try
        {
            m_right->Open(ETRelationalExpr::Context());
        }
        catch (...)
        {
            // Close does nothing unless both operands are open, so the left one has to be closed
            // here or it would stay open.
            m_left->Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    void ETComplexBooleanExpr::Close()
    {
        if (!IsOpen())
        {
            return;
        }
        m_left->Close();
        m_right->Close();
    }

    bool ETComplexBooleanExpr::IsOpen() const
    {
        return m_left->IsOpen() && m_right->IsOpen();
    }

    void ETComplexBooleanExpr::Reset()
    {
        m_left->Reset();
        m_right->Reset();
    }

    // Clears the marks of the previous evaluation but not the stored bytes. An operand may write a
    // value without touching the NULL flag, so a flag left from an earlier NULL would make that
    // value read as NULL.
    void ETComplexBooleanExpr::ResetCache()
    {
        Support::SqlData* left = m_leftData.GetSqlData();
        left->SetNull(false);
        left->SetLength(0);
        Support::SqlData* right = m_rightData.GetSqlData();
        right->SetNull(false);
        right->SetLength(0);
    }

    // Takes ownership of the cache and replaces one set earlier; null is not accepted.
    void ETComplexBooleanExpr::SetValueCache(Support::AutoPtr<ETCorrelatedValueCache> in_cache)
    {
        VIREO_ASSERT(!in_cache.IsNull());
        m_cache = std::move(in_cache);
    }

    // Puts a kept value where FillRightData would have put a retrieved one. A kept NULL ends with
    // the flag set and length 0, even if the value before it was 3 bytes long.
    void ETComplexBooleanExpr::LoadRightData(const ETCorrelatedValueCache::Value& in_value)
    {
        Support::SqlData* right = m_rightData.GetSqlData();
        right->SetLength(0);
        right->SetNull(in_value.m_isNull);
        if (!in_value.m_isNull)
        {
            SatisfyWith(m_rightData, in_value.m_bytes.data(), static_cast<vireo_uint32>(in_value.m_bytes.size()));
        }
    }

    // Reads the first column of the row the relation stands on; moving to that row is the caller's
    // part.
    void ETComplexBooleanExpr::FillRightData()
    {
        // The length goes back to 0 as well: a relation marks a NULL without
        // writing a length, and a NULL row after a value would otherwise
        // keep that value's length, which the empty-string policy reads.
        Support::SqlData* right = m_rightData.GetSqlData();
        right->SetNull(false);
        right->SetLength(0);
        m_right->RetrieveData(0, m_rightData);
    }
}
}
