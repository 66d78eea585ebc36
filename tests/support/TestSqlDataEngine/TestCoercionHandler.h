#ifndef VIREO_TESTS_TESTCOERCIONHANDLER_H
#define VIREO_TESTS_TESTCOERCIONHANDLER_H

#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SQLEngine/RURExt/ICoercionHandler.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A coercion handler that records every hook it is asked, in order, and
    // answers a type hook with the SQL type a test chose for it (from the
    // process-wide factory, signed), or throws when the test asked for that;
    // otherwise it answers null and changes nothing, as the default does.
    class TestCoercionHandler : public SQLEngine::ICoercionHandler
    {
    public:
        TypeResult CoerceComparisonType(const Type& in_left, const Type& in_right) override;
        TypeResult CoerceInType(const Type& in_left, Support::Span<const Type* const> in_candidates) override;
        TypeResult CoerceLikeType(const Type& in_left, const Type& in_right) override;
        void CoerceLikeColumnMetadata(const ColumnMetadata& in_value, const ColumnMetadata& in_pattern,
                                      const ColumnMetadata* in_escape, ColumnMetadata* io_result) override;
        TypeResult CoerceDivideType(const Type& in_left, const Type& in_right) override;
        void CoerceDivideColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
        TypeResult CoerceMinusType(const Type& in_left, const Type& in_right) override;
        void CoerceMinusColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
        TypeResult CoerceMultiplyType(const Type& in_left, const Type& in_right) override;
        void CoerceMultiplyColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
        TypeResult CoercePlusType(const Type& in_left, const Type& in_right) override;
        void CoercePlusColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
        TypeResult CoerceUnionType(const Type& in_left, const Type& in_right) override;
        TypeResult CoerceExceptType(const Type& in_left, const Type& in_right) override;
        TypeResult CoerceIntersectType(const Type& in_left, const Type& in_right) override;
        void CoerceUnionColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
        void CoerceExceptColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
        void CoerceIntersectColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
        TypeResult CoerceOtherType(const Type& in_left, const Type& in_right) override;
        void CoerceOtherColumnMetadata(const ColumnMetadata& in_left, const ColumnMetadata& in_right,
                                  ColumnMetadata& io_result) override;
        TypeResult CoerceAggrFunctionType(SQLEngine::SEAggrFunctionID in_function,
                                          const Type& in_argument) override;
        void CoerceAggrFunctionColumnMetadata(SQLEngine::SEAggrFunctionID in_function,
                                              const ColumnMetadata& in_argument,
                                              ColumnMetadata& io_result) override;

        // The hooks asked so far, by name ("CoerceComparisonType").
        std::vector<std::string> m_calls;
        // The SQL type a type hook answers with, by hook name.
        std::map<std::string, vireo_int16> m_types;
        // The answers of the next CoerceOtherType calls, one per call, in
        // order: a SQL type, answered with a new TestCountedTypeMetadata, or
        // 0 for none. While it holds answers it is used instead of m_types.
        std::deque<vireo_int16> m_otherTypeAnswers;
        // The hooks that throw an SESqlErrorException "TestHookFailure".
        std::set<std::string> m_throwing;
        // The SQL type and length of both operands of every CoerceUnionType,
        // left then right.
        std::vector<std::pair<vireo_int16, vireo_uint64>> m_unionOperands;
        // The number of candidates of the last CoerceInType.
        size_t m_inCandidates = 0;
        // The coercibility of the escape attributes of the last
        // CoerceLikeColumnMetadata.
        int m_likeEscapeCoercibility = -1;

    private:
        void Record(const char* in_hook);
        TypeResult AnswerType(const char* in_hook);
    };
}
}

#endif
