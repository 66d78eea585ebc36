/*
 * Picks out of a join condition the equalities that can drive a hash join, and writes each one's
 * two operands and its comparison node to three parallel vectors. Construction does all the work:
 * the relations under each join operand are collected first, then the condition is split at its
 * ANDs and each equality found is tested. An equality qualifies when its two sides refer to
 * opposite operands, both can be hashed, and byte-wise matching would find the same rows as the
 * comparison. That last test matters for floating types, whose equality is tolerant: two values
 * that count as equal could hash differently and the match would be lost.
 */
#include "SQLEngine/Executor/Materializer/HHInfoCreator.h"

#include <sql.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "SQLEngine/AEManipulator/AETreeSearcher.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtHasherFactory.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/IHasher.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const HH_INFO_CREATOR_FILE = "Executor/Materializer/HHInfoCreator";

        // Whole numbers below these magnitudes differ by more than the
        // floating equality's tolerance (one epsilon of the larger) unless
        // they are the same; 0 for a type that is not floating.
        double ExactWholeLimit(const SqlTypeMetadata& in_type)
        {
            switch (in_type.GetSqlType())
            {
                case SQL_REAL:
                    // The tolerance is 2^-23 of the larger value, so at 8388607 it is still just
                    // under 1 and neighbouring whole numbers stay distinct.
                    return 8388608.0; // 2^23
                // SQL_FLOAT is a double precision type in ODBC, so it shares the limit of
                // SQL_DOUBLE.
                case SQL_FLOAT:
                case SQL_DOUBLE:
                    return 4503599627370496.0; // 2^52
                default:
                    return 0.0;
            }
        }

        // Beyond a literal written as decimal digits only (the operand of an
        // arithmetic is retyped to the other's type, 1 to DOUBLE beside a
        // DOUBLE); infinity for any other text.
        double DigitsBound(const vireo_wstring& in_text)
        {
            const std::string text = in_text.GetAsUTF8();
            // The empty text needs its own test because all_of holds for an empty range, which
            // would give a bound of 10^0 = 1. A sign, a decimal point or an exponent also ends
            // here.
            if (text.empty() ||
                !std::all_of(text.begin(), text.end(), [](char in_c) { return ('0' <= in_c) && (in_c <= '9'); }))
            {
                return std::numeric_limits<double>::infinity();
            }
            // The digit count alone gives the bound: "250" has three digits and yields 1000.
            return std::pow(10.0, static_cast<double>(text.size()));
        }

        // The largest magnitude of the values of in_expression when they are
        // all whole numbers computed exactly: an integer or a NUMERIC of
        // scale 0 by its type, a floating sum, difference, product or
        // negation by its operands' (each step below the limit of the type
        // it is computed in). Infinity when its values need not be whole.
        double WholeNumberBound(const AEValueExpr& in_expression)
        {
            const double notWhole = std::numeric_limits<double>::infinity();
            const SqlTypeMetadata& type = *in_expression.GetMetadata();
            const bool isUnsigned = type.IsUnsigned();
            switch (type.GetSqlType())
            {
                case SQL_BIT:
                    return 1.0;
                case SQL_TINYINT:
                    return isUnsigned ? 255.0 : 128.0;
                case SQL_SMALLINT:
                    return isUnsigned ? 65535.0 : 32768.0;
                case SQL_INTEGER:
                    return isUnsigned ? 4294967295.0 : 2147483648.0;
                case SQL_BIGINT:
                    // Both values lie far above 2^52, so a BIGINT operand keeps a floating
                    // comparison from becoming a key.
                    return isUnsigned ? 18446744073709551615.0 : 9223372036854775808.0;
                case SQL_NUMERIC:
                case SQL_DECIMAL:
                    // NUMERIC(10,0) gives 10^10, which fits below the DOUBLE limit, while
                    // NUMERIC(16,0) gives 10^16, which does not.
                    return (0 == type.GetScale()) ? std::pow(10.0, type.GetPrecision()) : notWhole;
                default:
                    break;
            }
            // Floating types get this far, and so does every type not listed above. For the latter
            // the limit is 0, no bound is below it, and the result is infinity.
            const double limit = ExactWholeLimit(type);
            double bound = notWhole;
            switch (in_expression.GetNodeType())
            {
                case AE_NT_VX_ADD:
                case AE_NT_VX_SUBTRACT:
                case AE_NT_VX_MULTIPLY:
                {
                    const AEBinaryValueExpr& binary = *in_expression.GetAsBinaryValueExpr();
                    const double left = WholeNumberBound(*binary.GetLeftOperand());
                    const double right = WholeNumberBound(*binary.GetRightOperand());
                    // A difference is bounded by the sum as well, since the operands may have
                    // opposite signs. In DOUBLE, INTEGER times SMALLINT gives 2^31 * 2^15 = 2^46
                    // and passes; INTEGER times INTEGER gives 2^62 and fails. No bound is below 1,
                    // so an infinite operand keeps the result infinite.
                    bound = (AE_NT_VX_MULTIPLY == in_expression.GetNodeType()) ? left * right : left + right;
                    break;
                }
                case AE_NT_VX_NEGATE:
                    bound = WholeNumberBound(*static_cast<const AEUnaryValueExpr&>(in_expression).GetOperand());
                    break;
                case AE_NT_VX_LITERAL:
                    bound = DigitsBound(in_expression.GetAsLiteral()->GetLiteralValue());
                    break;
                // Anything else of a floating type, such as a plain column or a division, may hold
                // fractions and keeps the infinite bound.
                default:
                    break;
            }
            return (bound < limit) ? bound : notWhole;
        }

        // Whether hashing and comparing the pair's bytes finds the rows the
        // comparison finds: always, but for a floating type, where both sides
        // must be whole numbers below its limit.
        bool KeysCompareExactly(const AEComparison& in_comparison, const AEValueExpr& in_first,
                                const AEValueExpr& in_second)
        {
            const double limit = ExactWholeLimit(*in_comparison.GetMetadata());
            if (0.0 == limit)
            {
                return true;
            }
            // The limit is that of the type the comparison is made in, not of each operand. In a
            // REAL comparison a SMALLINT side passes with 32768, but an INTEGER side fails with
            // 2147483648 against 8388608.
            return (WholeNumberBound(in_first) < limit) && (WholeNumberBound(in_second) < limit);
        }
    }

    void HHInfoCreator::CreateInfo(AEStatement& in_statement, AERelationalExpr& in_left, AERelationalExpr& in_right,
                                   AEBooleanExpr& in_condition, RURExtHasherFactory& in_hasherFactory,
                                   std::vector<AEValueExpr*>& out_leftKeys, std::vector<AEValueExpr*>& out_rightKeys,
                                   std::vector<AEComparison*>& out_comparisons)
    {
        // The temporary object exists only for this statement; the results remain in the caller's
        // vectors, which it holds by reference.
        HHInfoCreator(in_statement, in_left, in_right, in_condition, in_hasherFactory, out_leftKeys, out_rightKeys,
                      out_comparisons);
    }

    HHInfoCreator::HHInfoCreator(AEStatement& in_statement, AERelationalExpr& in_left, AERelationalExpr& in_right,
                                 AEBooleanExpr& in_condition, RURExtHasherFactory& in_hasherFactory,
                                 std::vector<AEValueExpr*>& out_leftKeys, std::vector<AEValueExpr*>& out_rightKeys,
                                 std::vector<AEComparison*>& out_comparisons) :
        m_statement(in_statement),
        m_hasherFactory(in_hasherFactory),
        m_leftTables(LocateTableExpressions(&in_left)),
        m_rightTables(LocateTableExpressions(&in_right)),
        m_leftKeys(out_leftKeys),
        m_rightKeys(out_rightKeys),
        m_comparisons(out_comparisons)
    {
        (void)m_statement;
        // Earlier contents are dropped, so a condition without a usable equality leaves all three
        // vectors empty.
        m_leftKeys.clear();
        m_rightKeys.clear();
        m_comparisons.clear();
        ProcessJoinCondition(in_condition);
    }

    // Nested joins and subqueries are collected along with tables, so that a reference to any of
    // them is attributed to this operand. The set holds plain pointers into the tree and owns
    // nothing.
    std::set<AERelationalExpr*> HHInfoCreator::LocateTableExpressions(AERelationalExpr* in_operand)
    {
        VIREO_ASSERT_MSG(nullptr != in_operand, "%s", "in_operand");
        std::set<AERelationalExpr*> tables;
        for (AETreeWalker walker(in_operand); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            switch (node->GetNodeType())
            {
                case AE_NT_RX_CROSSJOIN:
                case AE_NT_RX_JOIN:
                case AE_NT_RX_SUBQUERY:
                case AE_NT_RX_TABLE:
                    tables.insert(node->GetAsRelationalExpr());
                    break;
                default:
                    break;
            }
        }
        return tables;
    }

    void HHInfoCreator::ProcessJoinCondition(AEBooleanExpr& in_condition)
    {
        // An explicit stack replaces recursion, so a long chain of ANDs does not deepen the call
        // stack. For (a AND b) AND c the order of examination is c, b, a, and the keys are
        // appended in that order.
        std::vector<AEBooleanExpr*> pending(1, &in_condition);
        while (!pending.empty())
        {
            AEBooleanExpr* node = pending.back();
            pending.pop_back();
            const AENodeType type = node->GetNodeType();
            // This relies on the order of the node type enumeration: a type that sorts after the
            // quantified comparison is refused.
            if (type > AE_NT_BX_QUANTIFIEDCOMPARISON)
            {
                SE_THROW_INVALID_OPR("ProcessJoinCondition", HH_INFO_CREATOR_FILE);
            }
            if (AE_NT_BX_AND == type)
            {
                AEAnd& asAnd = *node->GetAsAnd();
                VIREO_ASSERT_MSG(asAnd.GetLeftOperand() && asAnd.GetRightOperand(), "%s",
                                 "asAnd.GetLeftOperand() && asAnd.GetRightOperand()");
                // Pushed left first, so the right conjunct is examined first.
                pending.push_back(asAnd.GetLeftOperand());
                pending.push_back(asAnd.GetRightOperand());
            }
            else if (AE_NT_BX_COMPARISON == type)
            {
                ProcessComparison(*node->GetAsComparison());
            }
            // Below an OR, a NOT or a predicate no equality must hold on its
            // own, so nothing there can be a key.
        }
    }

    void HHInfoCreator::ProcessComparison(AEComparison& in_comparison)
    {
        if (SE_COMP_EQ != in_comparison.GetComparisonOp())
        {
            return;
        }
        AEValueList* leftList = in_comparison.GetLeftOperand();
        AEValueList* rightList = in_comparison.GetRightOperand();
        // Both lists must have a first element before it is fetched below. Comparisons other than
        // equality have already returned and are not checked for this.
        if ((nullptr == leftList) || (nullptr == rightList) || (0 == leftList->GetChildCount()) ||
            (0 == rightList->GetChildCount()))
        {
            SE_THROW_INVALID_ARG(HH_INFO_CREATOR_FILE);
        }
        AEValueExpr* first = leftList->GetValueExpr(0);
        AEValueExpr* second = rightList->GetValueExpr(0);
        const vireo_uint32 leftSideRefs = GetReferences(*first);
        const vireo_uint32 rightSideRefs = GetReferences(*second);
        // Past this test each side refers to exactly one join operand, and not the same one. With
        // L and R as the operands, L.a = R.b passes, L.a = 5 fails because the literal refers to
        // neither, and L.a + R.b = R.c fails because both sides refer to R.
        if ((REFERENCES_NONE == leftSideRefs) || (REFERENCES_NONE == rightSideRefs) ||
            (0 != (leftSideRefs & rightSideRefs)) || !KeysCompareExactly(in_comparison, *first, *second))
        {
            return;
        }
        // Keys are filed by the operand they refer to, not by their place in the text: R.b = L.a
        // still puts L.a among the left keys. The comparison node itself is not reordered.
        if (0 != (rightSideRefs & REFERENCES_RIGHT))
        {
            m_leftKeys.push_back(first);
            m_rightKeys.push_back(second);
        }
        else
        {
            VIREO_ASSERT_MSG(0 != (leftSideRefs & REFERENCES_RIGHT), "%s", "leftSideRefs & REFERENCES_RIGHT");
            m_leftKeys.push_back(second);
            m_rightKeys.push_back(first);
        }
        // Pushed once for each key pair, which keeps index i of the three vectors describing the
        // same equality.
        m_comparisons.push_back(&in_comparison);
    }

    // REFERENCES_NONE stands for three cases that ProcessComparison rejects alike: a LOB value, a
    // value no hasher can be made for, and an expression that refers to neither operand.
    vireo_uint32 HHInfoCreator::GetReferences(AEValueExpr& in_expression)
    {
        if (in_expression.GetMetadata()->IsLOBType())
        {
            return REFERENCES_NONE;
        }
        // The hasher is created only to learn whether the factory supports this expression; it is
        // not kept.
        if (m_hasherFactory.CreateHasher(in_expression, 0).IsNull())
        {
            return REFERENCES_NONE;
        }
        vireo_uint32 references = REFERENCES_NONE;
        if (AETreeSearcher::AreRelationsReferencedInSubTree(m_leftTables, &in_expression))
        {
            references |= REFERENCES_LEFT;
        }
        // Tested independently of the left side, so an expression that mixes both operands carries
        // both flags and overlaps with whatever the other side refers to.
        if (AETreeSearcher::AreRelationsReferencedInSubTree(m_rightTables, &in_expression))
        {
            references |= REFERENCES_RIGHT;
        }
        return references;
    }
}
}
