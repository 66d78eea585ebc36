/*
 * Turns a parsed function call into a value node and leaves it in m_nodePtr. A call parsed as a
 * custom aggregate goes straight to the data engine's aggregate lookup. For other calls the engine
 * is asked for a scalar function, then, if there is one argument, for an aggregate, and the
 * built-in functions come last. Built-in names are resolved through constant tables, by first
 * letter and, for a few names, by argument count as well. Arguments are built against the shared
 * m_queryScope before the node that takes them, and an engine function is told its argument types
 * before its node is made.
 */
#include "SQLEngine/AEBuilder/Value/AEScalarOrAggrFnBuilder.h"

#include <utility>
#include <vector>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AECastFn.h"
#include "SQLEngine/AETree/Value/AECustomAggregateFn.h"
#include "SQLEngine/AETree/Value/AECustomScalarFn.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtAggregateFunction.h"
#include "SQLEngine/RURExt/RURExtScalarFunction.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SEStrings.h"
#include "Support/AutoVector.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const SCALAR_OR_AGGR_FN_BUILDER_FILE = "AEBuilder/Value/AEScalarOrAggrFnBuilder";

    // Stands in the name groups for the names whose id the argument count
    // picks (FN_NAMES_BY_COUNT).
    const int FN_ID_BY_COUNT = -1;

    // One row of a name group. The tables are scanned in order, so a name entered twice in a group
    // would resolve to its first row.
    struct FnNameEntry
    {
        // Points to the shared name string instead of copying it, so filling the tables needs the
        // string's address and not its contents. The text must be upper case, because it is
        // compared with an upper-cased name.
        const vireo_wstring* m_name;
        // An int, not an SEScalarFnID, so that it can also hold FN_ID_BY_COUNT. That marker must
        // stay different from every real id, SE_FN_UNKNOWN included.
        int m_id;
    };

    // The built-in names, grouped by their first letter, so that a name is
    // compared with its own group only.
    const FnNameEntry FN_NAMES_A[] = {
        { &SE_ASCII_STR, SE_FN_ASCII }, { &SE_ABS_STR, SE_FN_ABS },   { &SE_ACOS_STR, SE_FN_ACOS },
        { &SE_ASIN_STR, SE_FN_ASIN },   { &SE_ATAN_STR, SE_FN_ATAN }, { &SE_ATAN2_STR, SE_FN_ATAN2 },
    };
    // A row marked FN_ID_BY_COUNT, here or in another group, needs a matching row in
    // FN_NAMES_BY_COUNT; without one the lookup by count ends in its assertion.
    const FnNameEntry FN_NAMES_C[] = {
        { &SE_CHARFN_STR, SE_FN_CHAR },
        { &SE_CONCAT_STR, SE_FN_CONCAT },
        { &SE_CURDATE_STR, SE_FN_CURDATE },
        { &SE_CURTIME_STR, SE_FN_CURTIME },
        { &SE_CURRENT_DATE_STR, SE_FN_CURRENT_DATE },
        { &SE_CURRENT_TIME_STR, FN_ID_BY_COUNT },
        { &SE_CURRENT_TIMESTAMP_STR, FN_ID_BY_COUNT },
        { &SE_CEILING_STR, SE_FN_CEILING },
        { &SE_COS_STR, SE_FN_COS },
        { &SE_COT_STR, SE_FN_COT },
        { &SE_CONVERT_STR, SE_FN_CONVERT },
        { &SE_CAST_STR, SE_FN_CAST },
    };
    const FnNameEntry FN_NAMES_D[] = {
        { &SE_DAYNAME_STR, SE_FN_DAYNAME },     { &SE_DAYOFMONTH_STR, SE_FN_DAYOFMONTH },
        { &SE_DAYOFWEEK_STR, SE_FN_DAYOFWEEK }, { &SE_DAYOFYEAR_STR, SE_FN_DAYOFYEAR },
        { &SE_DEGREES_STR, SE_FN_DEGREES },     { &SE_DATABASE_STR, SE_FN_DATABASE },
    };
    const FnNameEntry FN_NAMES_L[] = {
        { &SE_LCASE_STR, SE_FN_LCASE },   { &SE_LEFT_STR, SE_FN_LEFT }, { &SE_LENGTH_STR, SE_FN_LENGTH },
        { &SE_LOCATE_STR, FN_ID_BY_COUNT }, { &SE_LTRIM_STR, SE_FN_LTRIM }, { &SE_LOG_STR, SE_FN_LOG },
        { &SE_LOG10_STR, SE_FN_LOG10 },   { &SE_LOWER_STR, SE_FN_LOWER },
    };
    const FnNameEntry FN_NAMES_M[] = {
        { &SE_MINUTE_STR, SE_FN_MINUTE },
        { &SE_MONTH_STR, SE_FN_MONTH },
        { &SE_MONTHNAME_STR, SE_FN_MONTHNAME },
        { &SE_MOD_STR, SE_FN_MOD },
    };
    const FnNameEntry FN_NAMES_R[] = {
        { &SE_REPEAT_STR, SE_FN_REPEAT },   { &SE_REPLACE_STR, SE_FN_REPLACE }, { &SE_RIGHT_STR, SE_FN_RIGHT },
        { &SE_RTRIM_STR, SE_FN_RTRIM },     { &SE_RADIANS_STR, SE_FN_RADIANS }, { &SE_RAND_STR, FN_ID_BY_COUNT },
        { &SE_ROUND_STR, SE_FN_ROUND },
    };
    const FnNameEntry FN_NAMES_S[] = {
        { &SE_SOUNDEX_STR, SE_FN_SOUNDEX }, { &SE_SPACE_STR, SE_FN_SPACE }, { &SE_SUBSTRING_STR, FN_ID_BY_COUNT },
        { &SE_SECOND_STR, SE_FN_SECOND },   { &SE_SIGN_STR, SE_FN_SIGN },   { &SE_SIN_STR, SE_FN_SIN },
        { &SE_SQRT_STR, SE_FN_SQRT },
    };
    const FnNameEntry FN_NAMES_T[] = {
        { &SE_TIMESTAMPADD_STR, SE_FN_TIMESTAMPADD },
        { &SE_TIMESTAMPDIFF_STR, SE_FN_TIMESTAMPDIFF },
        { &SE_TAN_STR, SE_FN_TAN },
        { &SE_TRUNCATE_STR, SE_FN_TRUNCATE },
    };
    const FnNameEntry FN_NAMES_U[] = {
        { &SE_UCASE_STR, SE_FN_UCASE },
        { &SE_USER_STR, SE_FN_USER },
        { &SE_UPPER_STR, SE_FN_UPPER },
    };
    // Searched for first letters that have no case of their own in FindFnNameInGroup. If a letter
    // gets its own group, its names must move out of this table, or they will no longer be found.
    const FnNameEntry FN_NAMES_OTHER[] = {
        { &SE_INSERT_SCALAR_STR, SE_FN_INSERT }, { &SE_EXTRACT_STR, SE_FN_EXTRACT }, { &SE_HOUR_STR, SE_FN_HOUR },
        { &SE_NOW_STR, SE_FN_NOW },              { &SE_QUARTER_STR, SE_FN_QUARTER }, { &SE_WEEK_STR, SE_FN_WEEK },
        { &SE_WEEK_ISO_STR, SE_FN_WEEK_ISO },    { &SE_YEAR_STR, SE_FN_YEAR },       { &SE_EXP_STR, SE_FN_EXP },
        { &SE_FLOOR_STR, SE_FN_FLOOR },          { &SE_PI_STR, SE_FN_PI },           { &SE_POWER_STR, SE_FN_POWER },
        { &SE_IFNULL_STR, SE_FN_IFNULL },        { &SE_NULL_STR, SE_FN_NULL },
    };

    // The ids of the count-dependent names for 0 to 3 arguments;
    // SE_FN_UNKNOWN marks a count the name does not take.
    struct FnNameByCount
    {
        const vireo_wstring* m_name;
        // Indexed directly by argument count, so the position in the row is the count. A form with
        // four arguments would need a longer array and a value in that place in each row.
        SEScalarFnID m_ids[4];
    };

    const FnNameByCount FN_NAMES_BY_COUNT[] = {
        { &SE_CURRENT_TIME_STR, { SE_FN_CURRENT_TIME, SE_FN_CURRENT_TIME1, SE_FN_UNKNOWN, SE_FN_UNKNOWN } },
        { &SE_CURRENT_TIMESTAMP_STR,
          { SE_FN_CURRENT_TIMESTAMP, SE_FN_CURRENT_TIMESTAMP1, SE_FN_UNKNOWN, SE_FN_UNKNOWN } },
        { &SE_RAND_STR, { SE_FN_RAND0, SE_FN_RAND1, SE_FN_UNKNOWN, SE_FN_UNKNOWN } },
        { &SE_LOCATE_STR, { SE_FN_UNKNOWN, SE_FN_UNKNOWN, SE_FN_LOCATE2, SE_FN_LOCATE3 } },
        { &SE_SUBSTRING_STR, { SE_FN_UNKNOWN, SE_FN_UNKNOWN, SE_FN_SUBSTRING2, SE_FN_SUBSTRING3 } },
    };

    // N is deduced from the array passed in, so groups of different sizes share this search and a
    // new row needs no count updated. A name that is not in the group gives SE_FN_UNKNOWN rather
    // than an error.
    template <size_t N>
    int FindFnName(const FnNameEntry (&in_group)[N], const vireo_wstring& in_upperName)
    {
        for (const FnNameEntry& entry : in_group)
        {
            if (*entry.m_name == in_upperName)
            {
                return entry.m_id;
            }
        }
        return SE_FN_UNKNOWN;
    }

    // Expects a name that is not empty and already upper case: the first character picks the
    // group, and a lower-case one would land in the default group. The result can be
    // FN_ID_BY_COUNT, which the caller has to resolve before using it as an id.
    int FindFnNameInGroup(const vireo_wstring& in_upperName)
    {
        switch (in_upperName.CharAt(0))
        {
            case L'A': return FindFnName(FN_NAMES_A, in_upperName);
            case L'C': return FindFnName(FN_NAMES_C, in_upperName);
            case L'D': return FindFnName(FN_NAMES_D, in_upperName);
            case L'L': return FindFnName(FN_NAMES_L, in_upperName);
            case L'M': return FindFnName(FN_NAMES_M, in_upperName);
            case L'R': return FindFnName(FN_NAMES_R, in_upperName);
            case L'S': return FindFnName(FN_NAMES_S, in_upperName);
            case L'T': return FindFnName(FN_NAMES_T, in_upperName);
            case L'U': return FindFnName(FN_NAMES_U, in_upperName);
            default: return FindFnName(FN_NAMES_OTHER, in_upperName);
        }
    }

    // Resolves a name whose group row holds FN_ID_BY_COUNT. RAND with 0 arguments gives
    // SE_FN_RAND0 and with 1 gives SE_FN_RAND1. A count that the name does not take is an error
    // here, whereas an unknown name is merely reported as SE_FN_UNKNOWN by the group search.
    SEScalarFnID GetScalarFnIDByCount(const vireo_wstring& in_upperName, unsigned int in_argCount)
    {
        for (const FnNameByCount& entry : FN_NAMES_BY_COUNT)
        {
            if (*entry.m_name != in_upperName)
            {
                continue;
            }
            const unsigned int forms = sizeof(entry.m_ids) / sizeof(entry.m_ids[0]);
            // The range test has to come first, since it guards the array access. LOCATE with 4
            // arguments stops at 4 >= 4, while LOCATE with 1 argument passes that test and is
            // refused because m_ids[1] is SE_FN_UNKNOWN.
            if ((in_argCount >= forms) || (SE_FN_UNKNOWN == entry.m_ids[in_argCount]))
            {
                SETHROW(SESqlErrorException(SE_ERR_INVALID_SCALAR_FN_ARG_COUNT,
                                            std::vector<vireo_wstring>{ *entry.m_name }));
            }
            return entry.m_ids[in_argCount];
        }
        // Reached only if a name is marked FN_ID_BY_COUNT in its group but has no row in
        // FN_NAMES_BY_COUNT.
        VIREO_ASSERT(false);
        return SE_FN_UNKNOWN;
    }

    // The argument count of a list node; an omitted list has none.
    unsigned int CountFnArguments(PSParseNode* in_argsList)
    {
        VIREO_ASSERT(in_argsList);
        return (PS_DT_NULL == in_argsList->GetDataType()) ? 0 : in_argsList->GetChildCount();
    }

    // A length, precision or scale of CAST or CONVERT: an unsigned integer
    // literal, or a signed one that is not negative. The value is the
    // metadata's to judge.
    void CheckNodeContainsPositiveInteger(PSParseNode* in_parseNode, SEScalarFnID in_id)
    {
        VIREO_ASSERT(in_parseNode);
        if (PS_DT_LITERAL == in_parseNode->GetDataType())
        {
            // Only the kind of literal is tested, so 0 passes as well as 10. Any other literal, a
            // string for example, drops through to the throw at the end.
            if (PS_LITERAL_USINT == in_parseNode->GetLiteralType())
            {
                return;
            }
        }
        else
        {
            VIREO_ASSERT(PS_DT_PARENT == in_parseNode->GetDataType());
            VIREO_ASSERT(0 < in_parseNode->GetChildCount());
            PSParseNode* digits = in_parseNode->GetChild(0);
            VIREO_ASSERT(digits && (PS_DT_LITERAL == digits->GetDataType()) &&
                         (PS_LITERAL_USINT == digits->GetLiteralType()));
            // The digits below the sign are already known to be unsigned, so the sign alone
            // decides: -10 goes on to the throw, and a signed node without the minus is accepted.
            if (PS_NT_UNARY_MINUS_SIGN != in_parseNode->GetNonTerminalType())
            {
                return;
            }
        }
        // Shared by both refused cases, a literal of the wrong kind and a negative number. The id
        // serves only to name CAST or CONVERT in the message.
        SETHROW(SESqlErrorException(
            SE_ERR_INVALID_TYPE_PARAM_FOR_CAST_OR_CONVERT,
            std::vector<vireo_wstring>{ in_parseNode->ToString(), (SE_FN_CONVERT == in_id) ? SE_CONVERT_STR : SE_CAST_STR }));
    }

    // The node that stands for the target type of CAST or CONVERT: a
    // literal or an identifier as it is, the name part of a column
    // reference. A missing node is left to the value builder to refuse.
    PSParseNode* GetConversionTarget(PSParseNode* in_node, SEScalarFnID in_id)
    {
        if (nullptr == in_node)
        {
            return in_node;
        }
        const PSDataType dataType = in_node->GetDataType();
        if ((PS_DT_LITERAL == dataType) || (PS_DT_IDENTIFIER == dataType))
        {
            return in_node;
        }
        // A type name written as a bare word can be parsed like a column. Passing on just its name
        // part keeps the argument builder from being handed a column reference.
        if ((PS_DT_PARENT == dataType) && (PS_NT_COLUMN_REFERENCE == in_node->GetNonTerminalType()))
        {
            return in_node->GetChild(3);
        }
        // Any other expression, such as a nested function call, cannot name a type and is refused,
        // with a separate error for each of the two functions.
        SETHROW(SESqlErrorException((SE_FN_CONVERT == in_id) ? SE_ERR_INVALID_SECOND_ARG_FOR_CONVERT
                                                              : SE_ERR_INVALID_SECOND_ARG_FOR_CAST));
    }

    bool IsConversionFn(SEScalarFnID in_id)
    {
        return (SE_FN_CAST == in_id) || (SE_FN_CONVERT == in_id);
    }
}

    AEScalarOrAggrFnBuilder::AEScalarOrAggrFnBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AEScalarOrAggrFnBuilder::~AEScalarOrAggrFnBuilder()
    {
    }

    // Matches without regard to case: "rand" with 1 argument becomes "RAND", its group yields
    // FN_ID_BY_COUNT, and the count then selects SE_FN_RAND1. For names with a fixed id the
    // argument count is not looked at here, so a wrong count still returns the id.
    SEScalarFnID AEScalarOrAggrFnBuilder::GetScalarFnID(const vireo_wstring& in_name, unsigned int in_argCount)
    {
        // The group search reads the first character, so an empty name has to be turned away
        // before it.
        if (in_name.IsEmpty())
        {
            return SE_FN_UNKNOWN;
        }
        // US English, not the process's locale: under a Turkic locale "i"
        // would become a dotted capital and no name would match.
        vireo_wstring upperName(in_name);
        upperName.ToUpper(vireo_wstring::US_LOCALE);
        const int id = FindFnNameInGroup(upperName);
        // The marker must be resolved before the cast below, as it is not a value of the
        // enumeration.
        if (FN_ID_BY_COUNT == id)
        {
            return GetScalarFnIDByCount(upperName, in_argCount);
        }
        return static_cast<SEScalarFnID>(id);
    }

    // The lookup order decides which function wins when names collide: an engine scalar function,
    // or an engine aggregate of one argument, hides a built-in function of the same name. Each
    // path that succeeds sets m_nodePtr.
    void AEScalarOrAggrFnBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_SCALAR_OR_AGGR_FN == in_node->GetNonTerminalType());
        VIREO_ASSERT(0 < in_node->GetChildCount());
        PSParseNode* call = in_node->GetChild(0);
        VIREO_ASSERT(call);
        RURExtSqlDataEngine& engine = GetDataEngine();
        // This form has three children: name, set quantifier and argument list. The ordinary form
        // below has two, without a quantifier, so the two must be told apart before any child is
        // read by index.
        if ((PS_DT_PARENT == call->GetDataType()) && (PS_NT_CUSTOM_AGGR == call->GetNonTerminalType()))
        {
            VIREO_ASSERT(3 == call->GetChildCount());
            const vireo_wstring name = call->GetChild(0)->ToString();
            const SESetQuantifier quantifier = AEUtils::GetSetQuantifier(call, 1);
            PSParseNode* argsList = call->GetChild(2);
            VIREO_ASSERT(argsList && (1 == argsList->GetChildCount()));
            SharedPtr<RURExtAggregateFunction> aggrFn = engine.OpenAggregateFunction(name, quantifier, 1);
            // There is no fallback to the built-in names here, because BuildScalarFn expects the
            // form with two children.
            if (aggrFn.IsNull())
            {
                SETHROW(SESqlErrorException(SE_ERR_INVALID_SET_FN, std::vector<vireo_wstring>{ name }));
            }
            BuildCustomAggregateFn(aggrFn, argsList);
            return;
        }
        VIREO_ASSERT(2 == call->GetChildCount());
        VIREO_ASSERT(call->GetChild(0) && call->GetChild(1));
        const vireo_wstring name = call->GetChild(0)->ToString();
        PSParseNode* argsList = call->GetChild(1);
        // Counts the children as parsed, so the format literal of a CAST is still included when
        // the engine is asked.
        const unsigned int argCount = CountFnArguments(argsList);
        SharedPtr<RURExtScalarFunction> scalarFn = engine.OpenScalarFunction(name, argCount);
        if (!scalarFn.IsNull())
        {
            BuildCustomScalarFn(scalarFn, argsList);
            return;
        }
        // BuildCustomAggregateFn takes exactly one argument, so other counts skip this lookup. The
        // call has no quantifier of its own, hence ALL.
        if (1 == argCount)
        {
            SharedPtr<RURExtAggregateFunction> aggrFn = engine.OpenAggregateFunction(name, SE_SET_QUANTIFIER_ALL, 1);
            if (!aggrFn.IsNull())
            {
                BuildCustomAggregateFn(aggrFn, argsList);
                return;
            }
        }
        // Reached when the engine offers neither function. The outer node is passed, not the call,
        // because BuildScalarFn checks and unpacks it itself.
        BuildScalarFn(in_node);
    }

    // Builds a node for a built-in function in a fixed order: id, format literal, arguments,
    // metadata, node, validation. The id comes first because it decides how the argument list is
    // read.
    void AEScalarOrAggrFnBuilder::BuildScalarFn(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(PS_NT_SCALAR_OR_AGGR_FN == in_node->GetNonTerminalType());
        if (1 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(SCALAR_OR_AGGR_FN_BUILDER_FILE);
        }
        PSParseNode* call = in_node->GetChild(0);
        const vireo_wstring name = call->GetChild(0)->ToString();
        PSParseNode* argsList = call->GetChild(1);
        VIREO_ASSERT(argsList);
        const SEScalarFnID id = GetScalarFnID(name, CountFnArguments(argsList));

        // Stays empty unless a CAST ends in a format literal.
        vireo_wstring formatString;
        if (SE_FN_CAST == id)
        {
            VIREO_ASSERT(0 < CountFnArguments(argsList));
            // The format must leave the list before BuildArguments runs. With a value, a type and
            // a format, the count is 3 and last is 2; left in place, the format would be checked
            // as a length and refused, since it is not an unsigned integer literal.
            const vireo_uint32 last = argsList->GetChildCount() - 1;
            PSParseNode* lastArg = argsList->GetChild(last);
            if ((nullptr != lastArg) && (PS_DT_LITERAL == lastArg->GetDataType()) &&
                (PS_LITERAL_FORMAT == lastArg->GetLiteralType()))
            {
                // Only unlinked: the statement's root keeps owning every
                // node of its tree, this one included, and frees it.
                PSParseNode* format = argsList->TakeChild(last);
                formatString = AEUtils::StripCharFromEnds(format->ToString(), g_singleQuote);
            }
        }

        AutoPtr<AEValueList> arguments = BuildArguments(argsList, id);
        RURExtDataEngineContext* context = GetDataEngine().GetContext();
        AEScalarFnMetadataFactory::TypePtr resultType;
        AEScalarFnMetadataFactory::ColumnMetadataPtr columnMetadata;
        // Owned until the node takes them, so that a node that cannot be
        // made leaves nothing behind.
        AutoVector<SqlTypeMetadata> argTypes;
        // Fills resultType, columnMetadata and argTypes through its reference parameters. The
        // argument pointer is null when the call has no argument list.
        AEScalarFnMetadataFactory::MakeNewMetadata(context, name, id, arguments.Get(), resultType, columnMetadata,
                                                   argTypes);
        // Taken before the list is moved into the node, because afterwards the AutoPtr no longer
        // holds it and the validation below still needs it.
        AEValueList* builtArguments = arguments.Get();
        SharedPtr<AEValueExpr> node;
        // CAST has a node type of its own to carry the format string; CONVERT shares the general
        // one.
        if (SE_FN_CAST == id)
        {
            node = new AECastFn(name, id, std::move(resultType), std::move(columnMetadata), std::move(arguments),
                                argTypes, formatString);
        }
        else
        {
            node = new AEScalarFn(name, id, std::move(resultType), std::move(columnMetadata), std::move(arguments),
                                  argTypes);
        }
        AEScalarFnMetadataFactory::ValidateMetadata(context, name, id, builtArguments);
        // Published last, so if validation throws, m_nodePtr keeps its earlier value and the local
        // shared pointer releases the new node.
        m_nodePtr = node;
    }

    // Builds the node for a scalar function supplied by the engine. An omitted argument list gives
    // a null list and an argument type count of 0.
    void AEScalarOrAggrFnBuilder::BuildCustomScalarFn(const SharedPtr<RURExtScalarFunction>& in_scalarFn,
                                                      PSParseNode* in_argsList)
    {
        VIREO_ASSERT(!in_scalarFn.IsNull());
        // SE_FN_UNKNOWN switches off the special reading of CAST and CONVERT arguments, so an
        // engine function with one of those names gets all its arguments as plain values.
        AutoPtr<AEValueList> arguments = BuildArguments(in_argsList, SE_FN_UNKNOWN);
        // These pointers are borrowed from the argument expressions, so the list must stay alive,
        // and must not be moved into the node, until the engine function has been updated.
        std::vector<const SqlTypeMetadata*> argTypes;
        if (!arguments.IsNull())
        {
            const vireo_uint32 count = arguments->GetChildCount();
            argTypes.reserve(count);
            for (vireo_uint32 i = 0; i < count; ++i)
            {
                argTypes.push_back(arguments->GetValueExpr(i)->GetMetadata());
            }
        }
        in_scalarFn->UpdateArgumentMetadata(argTypes.data(), static_cast<unsigned int>(argTypes.size()), true);
        m_nodePtr = new AECustomScalarFn(in_scalarFn, std::move(arguments));
    }

    // Serves both the call parsed as an aggregate and the ordinary call that turned out to name
    // one. The argument is built and checked before the engine function sees its type, so a
    // refused argument never reaches it.
    void AEScalarOrAggrFnBuilder::BuildCustomAggregateFn(const SharedPtr<RURExtAggregateFunction>& in_aggrFn,
                                                         PSParseNode* in_argsList)
    {
        VIREO_ASSERT(!in_aggrFn.IsNull());
        VIREO_ASSERT(in_argsList && (1 == in_argsList->GetChildCount()));
        AEValueExprBuilder argumentBuilder(m_queryScope);
        SharedPtr<AEValueExpr> argument = argumentBuilder.Build(in_argsList->GetChild(0));
        // An aggregate's argument may contain neither another set function nor a subquery; both
        // are reported with the same error.
        if (AESemantics::FindSetFnsAndSubQueries(argument.Get()))
        {
            SETHROW(SESqlErrorException(SE_ERR_NESTED_AGGR_FN_NOT_ALLOWED, std::vector<vireo_wstring>()));
        }
        AESemantics::CheckAggrFnColRefs(*argument, *m_queryScope);
        const SqlTypeMetadata* argType = argument->GetMetadata();
        // The address of the single pointer serves as an array of one element, matching the count
        // of 1.
        in_aggrFn->UpdateArgumentMetadata(&argType, 1, true);
        m_nodePtr = new AECustomAggregateFn(in_aggrFn, argument);
    }

    // Returns a null pointer, not an empty list, when the arguments were omitted, so callers must
    // test for null before reading the result. A list that is returned holds at least one value.
    AutoPtr<AEValueList> AEScalarOrAggrFnBuilder::BuildArguments(PSParseNode* in_argsList, SEScalarFnID in_id)
    {
        VIREO_ASSERT(in_argsList);
        if (PS_DT_NULL == in_argsList->GetDataType())
        {
            return AutoPtr<AEValueList>();
        }
        const vireo_uint32 count = in_argsList->GetChildCount();
        const bool isConversion = IsConversionFn(in_id);
        // For a conversion, children 0 and 1 are the value and the target type, and 2 and 3 are
        // the optional type parameters. A value cast to a decimal type with 10 and 2 gives a count
        // of 4, so both numbers are checked, before any argument is built.
        if (isConversion && (2 < count))
        {
            CheckNodeContainsPositiveInteger(in_argsList->GetChild(2), in_id);
            if (3 < count)
            {
                CheckNodeContainsPositiveInteger(in_argsList->GetChild(3), in_id);
            }
        }
        AutoPtr<AEValueList> arguments(new AEValueList());
        AEValueExprBuilder argumentBuilder(m_queryScope);
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            PSParseNode* argument = in_argsList->GetChild(i);
            // Only the target type is swapped for the node that names it. The type parameters,
            // already checked, are built as ordinary values and stay in the list.
            if (isConversion && (1 == i))
            {
                argument = GetConversionTarget(argument, in_id);
            }
            arguments->AddNode(argumentBuilder.Build(argument));
        }
        VIREO_ASSERT(0 < arguments->GetChildCount());
        return arguments;
    }

    // Returns a reference to the engine that the query scope refers to, so callers need no null
    // test; the scope and its engine must both be present.
    RURExtSqlDataEngine& AEScalarOrAggrFnBuilder::GetDataEngine() const
    {
        VIREO_ASSERT(!m_queryScope.IsNull());
        RURExtSqlDataEngine* engine = m_queryScope->GetDataEngine();
        VIREO_ASSERT(engine);
        return *engine;
    }
}
}
