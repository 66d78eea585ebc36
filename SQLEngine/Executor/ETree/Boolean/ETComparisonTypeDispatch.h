#ifndef VIREO_SQLENGINE_ETCOMPARISONTYPEDISPATCH_H
#define VIREO_SQLENGINE_ETCOMPARISONTYPEDISPATCH_H

#include <utility>
#include <vector>

#include "RUR/ICollation.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETCharFunctors.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETComparisonValueTypes.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETEQFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETGEFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETGTFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETLEFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETLTFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETNEFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SEValueTypeDispatch.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

// What the three builders of ETComparisonFactory share: the one table from
// the SQL type of a comparison to its value type, and the operator switches
// of the node families. Executor-internal.
namespace Vireo
{
namespace SQLEngine
{
namespace ETComparisonDispatch
{
    // The raise sites' file, for the three builders alike.
    constexpr const char* FACTORY_FILE = "Executor/ETree/Boolean/ETComparisonFactory";

    // SE_ERR_INVALID_SQL_TYPE with the type's name, then the site.
    [[noreturn]] inline void ThrowInvalidSqlType(vireo_int16 in_sqlType, int in_line)
    {
        std::vector<Support::LocalizableString> params = SESourceSite(FACTORY_FILE, in_line);
        params.insert(params.begin(),
                      Support::LocalizableString(
                          Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(
                              in_sqlType)));
        SETHROW(SESqlErrorException(SESqlError(SE_ERR_INVALID_SQL_TYPE), std::move(params)));
    }

    // The assertion of a column without collation, in the builder's name.
    inline void CheckCollation(const RUR::RURColumnMetadata& in_column, const char* in_function, int in_line)
    {
        if (in_column.m_collation.IsNull())
        {
            Support::Impl::throw_assertion_exception(in_function, FACTORY_FILE, in_line, "%s",
                                                     "!rurCollation.IsNull()");
        }
    }

    // in_family's node for the SQL type of in_metadata:
    // - a character type: Character(collator), the collator made by
    //   in_collation for the metadata's encoding (null when it has none);
    // - a value type: Typed<T>() for its comparison value type T;
    // - a binary type: RefuseBinary(); any other code: RefuseType(). Both
    //   raise at the family's own site.
    template <typename Family>
    ETBooleanExpr* BySqlType(const Support::SqlTypeMetadata& in_metadata, const RUR::ICollation& in_collation,
                             Family& in_family)
    {
        return DispatchBySqlType(in_metadata, [&](auto in_value) -> ETBooleanExpr* {
            typedef decltype(in_value) Value;
            using namespace SEValueKind;
            if constexpr (Is<Value, Character>())
            {
                return in_family.Character(in_collation.CreateCollator(in_metadata.GetEncoding()));
            }
            else if constexpr (Is<Value, Binary>() || Is<Value, LongBinary>())
            {
                in_family.RefuseBinary();
            }
            else if constexpr (Is<Value, Unknown>())
            {
                in_family.RefuseType(in_metadata.GetSqlType());
            }
            else
            {
                return in_family.template Typed<typename Value::Type>();
            }
        });
    }

    // A new Node<F> from in_args, F the typed functor of in_op over T; null
    // for an operator outside the six, which the caller refuses at its own
    // site.
    template <template <typename> class Node, typename T, typename... Args>
    ETBooleanExpr* NewTypedNode(SEComparisonType in_op, Args&&... in_args)
    {
        switch (in_op)
        {
            case SE_COMP_EQ:
                return new Node<ETEQFunctorT<T>>(std::forward<Args>(in_args)...);
            case SE_COMP_NE:
                return new Node<ETNEFunctorT<T>>(std::forward<Args>(in_args)...);
            case SE_COMP_GT:
                return new Node<ETGTFunctorT<T>>(std::forward<Args>(in_args)...);
            case SE_COMP_GE:
                return new Node<ETGEFunctorT<T>>(std::forward<Args>(in_args)...);
            case SE_COMP_LT:
                return new Node<ETLTFunctorT<T>>(std::forward<Args>(in_args)...);
            case SE_COMP_LE:
                return new Node<ETLEFunctorT<T>>(std::forward<Args>(in_args)...);
        }
        return nullptr;
    }

    // The same over the character functor of in_op under the NULL policy B.
    template <template <typename> class Node, bool B, typename... Args>
    ETBooleanExpr* NewCharNode(SEComparisonType in_op, Args&&... in_args)
    {
        switch (in_op)
        {
            case SE_COMP_EQ:
                return new Node<ETEQCharFunctorT<B>>(std::forward<Args>(in_args)...);
            case SE_COMP_NE:
                return new Node<ETNECharFunctorT<B>>(std::forward<Args>(in_args)...);
            case SE_COMP_GT:
                return new Node<ETGTCharFunctorT<B>>(std::forward<Args>(in_args)...);
            case SE_COMP_GE:
                return new Node<ETGECharFunctorT<B>>(std::forward<Args>(in_args)...);
            case SE_COMP_LT:
                return new Node<ETLTCharFunctorT<B>>(std::forward<Args>(in_args)...);
            case SE_COMP_LE:
                return new Node<ETLECharFunctorT<B>>(std::forward<Args>(in_args)...);
        }
        return nullptr;
    }

    // NewCharNode under the NULL policy in_emptyIsNull names.
    template <template <typename> class Node, typename... Args>
    ETBooleanExpr* NewCharNodeUnder(bool in_emptyIsNull, SEComparisonType in_op, Args&&... in_args)
    {
        return in_emptyIsNull ? NewCharNode<Node, true>(in_op, std::forward<Args>(in_args)...)
                              : NewCharNode<Node, false>(in_op, std::forward<Args>(in_args)...);
    }
}
}
}

#endif
