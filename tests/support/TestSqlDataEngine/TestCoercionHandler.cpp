/*
 * Answers coercion hooks from tables that a test fills in beforehand, and logs the calls for it to
 * check afterwards. Hooks that return a type go through AnswerType, which logs through Record and
 * then looks the hook up in m_types; hooks for column metadata call Record alone and leave the
 * result as the caller passed it. The string a hook passes is its key in m_calls, m_types and
 * m_throwing alike, so it has to match the name the tests use. CoerceOtherType can also answer
 * from a queue.
 */
#include "support/TestSqlDataEngine/TestCoercionHandler.h"

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestCountedTypeMetadata.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    void TestCoercionHandler::Record(const char* in_hook)
    {
        // Logged before the throw, so a hook that fails still shows up in m_calls.
        m_calls.push_back(in_hook);
        // The name stays in the set, so the hook throws on each call until the test removes it.
        if (0 != m_throwing.count(in_hook))
        {
            throw SESqlErrorException(vireo_wstring(L"TestHookFailure"));
        }
    }

    ICoercionHandler::TypeResult TestCoercionHandler::AnswerType(const char* in_hook)
    {
        // Comes first, so a hook set to throw does so even when a type is chosen for it.
        Record(in_hook);
        const auto found = m_types.find(in_hook);
        if (m_types.end() == found)
        {
            return TypeResult();
        }
        // A new metadata object per call; the entry is not used up, so repeated calls get the same
        // type. The false asks for a signed type.
        return TypeResult(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            found->second, false, ZUZ_BUFFER_OWNED));
    }

    ICoercionHandler::TypeResult TestCoercionHandler::CoerceComparisonType(const Type&, const Type&)
    {
        return AnswerType("CoerceComparisonType");
    }

    ICoercionHandler::TypeResult TestCoercionHandler::CoerceInType(const Type&,
                                                                   Support::Span<const Type* const> in_candidates)
    {
        // Stored before the answer, so the count is there even when the hook throws. The
        // candidates' types are not kept.
        m_inCandidates = in_candidates.size();
        return AnswerType("CoerceInType");
    }

    ICoercionHandler::TypeResult TestCoercionHandler::CoerceLikeType(const Type&, const Type&)
    {
        return AnswerType("CoerceLikeType");
    }

    void TestCoercionHandler::CoerceLikeColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                       const ColumnMetadata* in_escape, ColumnMetadata*)
    {
        // -1 stands for a LIKE without escape attributes, which keeps it apart from a real
        // coercibility such as 0. It is also the value before the first call, so m_calls tells
        // whether the hook ran at all.
        m_likeEscapeCoercibility = (nullptr == in_escape) ? -1 : static_cast<int>(in_escape->m_collatingCoercibility);
        Record("CoerceLikeColumnMetadata");
    }

    ICoercionHandler::TypeResult TestCoercionHandler::CoerceDivideType(const Type&, const Type&)
    {
        return AnswerType("CoerceDivideType");
    }

    void TestCoercionHandler::CoerceDivideColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                    ColumnMetadata&)
    {
        // An entry in m_types under the name of a column metadata hook has no effect, as only
        // AnswerType reads that map; an entry in m_throwing does work.
        Record("CoerceDivideColumnMetadata");
    }

    ICoercionHandler::TypeResult TestCoercionHandler::CoerceMinusType(const Type&, const Type&)
    {
        return AnswerType("CoerceMinusType");
    }

    void TestCoercionHandler::CoerceMinusColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                    ColumnMetadata&)
    {
        Record("CoerceMinusColumnMetadata");
    }

    ICoercionHandler::TypeResult TestCoercionHandler::CoerceMultiplyType(const Type&, const Type&)
    {
        return AnswerType("CoerceMultiplyType");
    }

    void TestCoercionHandler::CoerceMultiplyColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                    ColumnMetadata&)
    {
        Record("CoerceMultiplyColumnMetadata");
    }

    ICoercionHandler::TypeResult TestCoercionHandler::CoercePlusType(const Type&, const Type&)
    {
        return AnswerType("CoercePlusType");
    }

    void TestCoercionHandler::CoercePlusColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                    ColumnMetadata&)
    {
        Record("CoercePlusColumnMetadata");
    }

    ICoercionHandler::TypeResult TestCoercionHandler::CoerceUnionType(const Type& in_left, const Type& in_right)
    {
        // Two entries per call, added before the hook can throw: the operands of the third call
        // are at indexes 4 and 5. Types and lengths are copied out, so the list does not depend on
        // the operands' lifetime.
        m_unionOperands.emplace_back(in_left.GetSqlType(), in_left.GetLength());
        m_unionOperands.emplace_back(in_right.GetSqlType(), in_right.GetLength());
        return AnswerType("CoerceUnionType");
    }

    // Unlike for a union, the operands are not kept here, nor for an intersection.
    ICoercionHandler::TypeResult TestCoercionHandler::CoerceExceptType(const Type&, const Type&)
    {
        return AnswerType("CoerceExceptType");
    }

    ICoercionHandler::TypeResult TestCoercionHandler::CoerceIntersectType(const Type&, const Type&)
    {
        return AnswerType("CoerceIntersectType");
    }

    void TestCoercionHandler::CoerceUnionColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                    ColumnMetadata&)
    {
        Record("CoerceUnionColumnMetadata");
    }

    void TestCoercionHandler::CoerceExceptColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                    ColumnMetadata&)
    {
        Record("CoerceExceptColumnMetadata");
    }

    void TestCoercionHandler::CoerceIntersectColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                    ColumnMetadata&)
    {
        Record("CoerceIntersectColumnMetadata");
    }

    ICoercionHandler::TypeResult TestCoercionHandler::CoerceOtherType(const Type&, const Type&)
    {
        // An empty queue means the ordinary answer by hook name. With SQL_INTEGER and 0 queued,
        // the first call gets integer metadata, the second gets null, and the third falls back to
        // m_types.
        if (m_otherTypeAnswers.empty())
        {
            return AnswerType("CoerceOtherType");
        }
        // AnswerType is bypassed here, so the call must be logged separately. As this comes before
        // the pop, a throwing hook leaves its answer in the queue for the next call.
        Record("CoerceOtherType");
        const vireo_int16 answer = m_otherTypeAnswers.front();
        m_otherTypeAnswers.pop_front();
        // A queued 0 uses up its turn like a type does. The counted class lets a test compare how
        // many answers were created and deleted.
        return (0 == answer) ? TypeResult() : TypeResult(new TestCountedTypeMetadata(answer));
    }

    void TestCoercionHandler::CoerceOtherColumnMetadata(const ColumnMetadata&, const ColumnMetadata&,
                                                    ColumnMetadata&)
    {
        Record("CoerceOtherColumnMetadata");
    }

    ICoercionHandler::TypeResult TestCoercionHandler::CoerceAggrFunctionType(SEAggrFunctionID, const Type&)
    {
        // The function ID is ignored, so one entry in m_types answers for all aggregate functions.
        return AnswerType("CoerceAggrFunctionType");
    }

    void TestCoercionHandler::CoerceAggrFunctionColumnMetadata(SEAggrFunctionID, const ColumnMetadata&,
                                                               ColumnMetadata&)
    {
        Record("CoerceAggrFunctionColumnMetadata");
    }
}
}
