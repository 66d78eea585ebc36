#include "Support/ConversionResult.h"

#include <vector>

#include "Support/ErrorException.h"
#include "Support/IWarningListener.h"
#include "Support/InvalidArgumentException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/NumberConverter.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The native error code of a preformatted diagnostic.
        const vireo_int32 NO_NATIVE_ERROR = -1;

        // The source name that the specifier errors report.
        const wchar_t* const DEFNS_SOURCE_NAME = L"TypedDataWrapper/TypedDataWrapperDefns";

        // Recognises an out-of-range result that carries its own SQLSTATE.
        const vireo_wstring NUMERIC_VAL_OUT_OF_RANGE_KEY(L"NumericValOutOfRange");

        // The parameter text of row or column number 0.
        const vireo_wstring UNKNOWN_NUMBER_TEXT(L"Unknown");

        ConversionResult MakeShared(const wchar_t* in_msgKey, TypeConversionState in_state,
                                    vireo_int32 in_componentId = SUPPORT_ERROR)
        {
            return ConversionResult(vireo_wstring(in_msgKey), false, in_componentId, in_state, 0);
        }

        ConversionResult MakeOverflow(const wchar_t* in_msgKey, TypeConversionState in_state,
                                      TypeConversionOverflowSpecifier in_specifier)
        {
            ConversionResult result = MakeShared(in_msgKey, in_state);
            result.SetOverflowSpecifier(in_specifier);
            return result;
        }

        ConversionResult MakeTruncation(TypeConversionFractionalTruncationSpecifier in_specifier)
        {
            ConversionResult result = MakeShared(L"FractionalTrunc", CONV_FRACTIONAL_TRUNCATION);
            result.SetFractionalTruncationSpecifier(in_specifier);
            return result;
        }

        const ConversionResult LOGIC_ERROR = MakeShared(L"ConvLogicError", CONV_LOGIC_ERROR);
        const ConversionResult INVALID_DATETIME_FORMAT =
            MakeShared(L"InvalidDatetimeFormat", CONV_INVALID_DATETIME_FORMAT);
        const ConversionResult INVALID_DATETIME_VALUE =
            MakeShared(L"InvalidDatetimeValue", CONV_INVALID_DATETIME_VALUE);
        const ConversionResult DATETIME_FIELD_OVERFLOW =
            MakeShared(L"DatetimeFieldOverflow", CONV_DATETIME_FIELD_OVERFLOW);
        const ConversionResult INVALID_DATA = MakeShared(L"ConvInvalidData", CONV_INVALID_DATA);
        const ConversionResult INVALID_MULTI_FIELD_INTERVAL_CONVERSION_RES =
            MakeShared(L"InvalidMultiFieldIntervalConversion",
                       CONV_INVALID_MULTI_FIELD_INTERVAL_CONVERSION);
        const ConversionResult STRING_TRUNCATION =
            MakeShared(L"StrRightTrunc", CONV_STRING_TRUNCATION);
        const ConversionResult STRING_TRUNCATION_ERR =
            MakeShared(L"StrRightTruncErr", CONV_STRING_TRUNCATION_ERR);
        const ConversionResult INVALID_LEADING_PRECISION =
            MakeShared(L"InvalidLeadingPrecision", CONV_INTERVAL_FIELD_OVERFLOW);
        const ConversionResult INVALID_FRACTIONAL_PRECISION =
            MakeShared(L"InvalidFractionalPrecision", CONV_INTERVAL_FIELD_OVERFLOW);
        const ConversionResult INVALID_CHAR_VAL_FOR_CAST_RES =
            MakeShared(L"InvalidCharValForCast", CONV_INVALID_CHAR_VAL_FOR_CAST);
        const ConversionResult OUT_OF_MEMORY = MakeShared(L"OutOfMemoryError", CONV_OUT_OF_MEMORY);
        const ConversionResult INDICATOR_VAR_NOT_SUPPLIED =
            MakeShared(L"NullIndPtrNotSupplied", CONV_INDICATOR_VAR_NOT_SUPPLIED, ODBC_ERROR);
        // Reported as a thrown support error, so it needs no key.
        const ConversionResult RETRIEVAL_ERROR = MakeShared(L"", CONV_RETRIEVAL_ERROR, RUR_ERROR);

        // Indexed by specifier.
        const ConversionResult NUMERIC_OUT_OF_RANGE[] = {
            MakeOverflow(L"NumericValOutOfRange", CONV_NUMERIC_OUT_OF_RANGE, CONV_OVERFLOW_TOO_LARGE),
            MakeOverflow(L"NumericValOutOfRange", CONV_NUMERIC_OUT_OF_RANGE, CONV_OVERFLOW_TOO_SMALL),
            MakeOverflow(L"NumericValOutOfRange", CONV_NUMERIC_OUT_OF_RANGE, CONV_OVERFLOW_INVALID),
        };
        const ConversionResult FRACTIONAL_TRUNCATION[] = {
            MakeTruncation(CONV_TRUNCATION_ROUNDED_UP),
            MakeTruncation(CONV_TRUNCATION_ROUNDED_DOWN),
            MakeTruncation(CONV_TRUNCATION_INVALID),
        };
        const ConversionResult INTERVAL_FIELD_OVERFLOW[] = {
            MakeOverflow(L"IntervalFieldOverflow", CONV_INTERVAL_FIELD_OVERFLOW, CONV_OVERFLOW_TOO_LARGE),
            MakeOverflow(L"IntervalFieldOverflow", CONV_INTERVAL_FIELD_OVERFLOW, CONV_OVERFLOW_TOO_SMALL),
            MakeOverflow(L"IntervalFieldOverflow", CONV_INTERVAL_FIELD_OVERFLOW, CONV_OVERFLOW_INVALID),
        };

        // The three specifier values each shared family has a result for.
        const int SPECIFIER_COUNT = 3;

        // in_line is the line of the caller's check, so that the report
        // points at the factory that refused.
        [[noreturn]] void ThrowBadSpecifier(const wchar_t* in_parameter, vireo_int32 in_line)
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(in_parameter));
            params.push_back(vireo_wstring(DEFNS_SOURCE_NAME));
            params.push_back(NumberConverter::ConvertInt32ToWString(in_line));
            VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG_PARAM), params));
        }

        // The state under which Check reports a result of states 0 to 13.
        DiagState MapConversionStateToDiagState(TypeConversionState in_state)
        {
            switch (in_state)
            {
                case CONV_LOGIC_ERROR:
                case CONV_INVALID_DATA:
                    return DIAG_GENERAL_ERROR;
                case CONV_INVALID_DATETIME_FORMAT:
                case CONV_INVALID_DATETIME_VALUE:
                    return DIAG_INVALID_DATETIME_FMAT;
                case CONV_DATETIME_FIELD_OVERFLOW:
                    return DIAG_DATETIME_OVERFLOW;
                case CONV_NUMERIC_OUT_OF_RANGE:
                    return DIAG_NUM_VAL_OUT_OF_RANGE;
                case CONV_INVALID_MULTI_FIELD_INTERVAL_CONVERSION:
                    return DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION;
                case CONV_STRING_TRUNCATION:
                    return DIAG_STR_RIGHT_TRUNC_WARNING;
                case CONV_STRING_TRUNCATION_ERR:
                    return DIAG_STR_RIGHT_TRUNC_ERR;
                case CONV_FRACTIONAL_TRUNCATION:
                    return DIAG_FRACTIONAL_TRUNC;
                case CONV_INTERVAL_FIELD_OVERFLOW:
                    return DIAG_INTERVAL_OVERFLOW;
                case CONV_INVALID_CHAR_VAL_FOR_CAST:
                    return DIAG_INVALID_CHAR_VAL_FOR_CAST;
                case CONV_OUT_OF_MEMORY:
                    return DIAG_MEM_MGMT_ERR;
                case CONV_INDICATOR_VAR_NOT_SUPPLIED:
                    return DIAG_INDICATOR_VAR_NOT_SUPPLIED;
                default:
                    VIREO_ASSERT_MSG(false, "%s", "Should never get here.");
            }
        }

        vireo_wstring NumberOrUnknown(vireo_int32 in_number)
        {
            return (0 == in_number) ? UNKNOWN_NUMBER_TEXT
                                    : NumberConverter::ConvertInt32ToWString(in_number);
        }

        // A CONV_CUSTOM_CHECK result copied through the base would lose the
        // derived class's check.
        const ConversionResult& RefuseCustomCheck(const ConversionResult& in_source)
        {
            VIREO_ASSERT_MSG(CONV_CUSTOM_CHECK != in_source.GetConversionState(), "%s",
                             "Slicing a ConversionResult using CONV_CUSTOM_CHECK. Use "
                             "ConversionResult(const ConversionResult&, AllowCustomCheck) instead");
            return in_source;
        }

        bool IsValidSpecifier(int in_specifier)
        {
            return (0 <= in_specifier) && (in_specifier < SPECIFIER_COUNT);
        }

        // Throws or posts a result as an error under a DiagState or a
        // SQLSTATE.
        template <typename StateT>
        void RaiseError(const StateT& in_state, const ConversionResult& in_result,
                        IWarningListener& in_listener, vireo_int32 in_column, vireo_int32 in_row,
                        bool in_throwOnError)
        {
            const vireo_wstring& keyOrText = in_result.GetMessageKey();
            if (in_result.IsPreformatted())
            {
                if (in_throwOnError)
                {
                    VIREO_THROW(ErrorException(true, in_state, NO_NATIVE_ERROR, keyOrText, in_row,
                                               in_column));
                }
                in_listener.PostPreformattedError(in_state, NO_NATIVE_ERROR, keyOrText, in_row,
                                                  in_column);
                return;
            }
            if (in_throwOnError)
            {
                VIREO_THROW(ErrorException(in_state, in_result.GetComponentId(), keyOrText, in_row,
                                           in_column));
            }
            in_listener.PostError(in_state, in_result.GetComponentId(), keyOrText, in_row,
                                  in_column);
        }

        // The same with message parameters; never preformatted.
        template <typename StateT>
        void RaiseError(const StateT& in_state, const ConversionResult& in_result,
                        const std::vector<vireo_wstring>& in_params, IWarningListener& in_listener,
                        vireo_int32 in_column, vireo_int32 in_row, bool in_throwOnError)
        {
            if (in_throwOnError)
            {
                VIREO_THROW(ErrorException(in_state, in_result.GetComponentId(),
                                           in_result.GetMessageKey(), in_params, in_row,
                                           in_column));
            }
            in_listener.PostError(in_state, in_result.GetComponentId(), in_result.GetMessageKey(),
                                  in_params, in_row, in_column);
        }

        AutoPtr<ConversionResult> Copy(const ConversionResult* in_shared)
        {
            return AutoPtr<ConversionResult>(new ConversionResult(*in_shared));
        }
    } // namespace

    ConversionResult::ConversionResult(const vireo_wstring& in_msgKey, bool in_isPreformatted,
                                       vireo_int32 in_componentId, TypeConversionState in_state,
                                       vireo_uint32 in_extraValue) :
        ConversionResult(vireo_wstring(in_msgKey), in_isPreformatted, in_componentId, in_state,
                         in_extraValue)
    {
    }

    ConversionResult::ConversionResult(vireo_wstring&& in_msgKey, bool in_isPreformatted,
                                       vireo_int32 in_componentId, TypeConversionState in_state,
                                       vireo_uint32 in_extraValue) :
        m_msgKey(std::move(in_msgKey)),
        m_isPreformatted(in_isPreformatted),
        m_componentId(in_componentId),
        m_conversionState(in_state),
        m_overflowSpecifier(CONV_OVERFLOW_INVALID),
        m_fractionalTruncationSpecifier(CONV_TRUNCATION_INVALID),
        m_extraValue(in_extraValue)
    {
    }

    ConversionResult::ConversionResult(const vireo_wstring& in_msgKey, bool in_isPreformatted,
                                       vireo_int32 in_componentId, const SQLState& in_sqlState,
                                       vireo_uint32 in_extraValue) :
        ConversionResult(vireo_wstring(in_msgKey), in_isPreformatted, in_componentId, in_sqlState,
                         in_extraValue)
    {
    }

    ConversionResult::ConversionResult(vireo_wstring&& in_msgKey, bool in_isPreformatted,
                                       vireo_int32 in_componentId, const SQLState& in_sqlState,
                                       vireo_uint32 in_extraValue) :
        ConversionResult(std::move(in_msgKey), in_isPreformatted, in_componentId,
                         CONV_CUSTOM_STATE, in_extraValue)
    {
        m_sqlState = in_sqlState;
    }

    ConversionResult::ConversionResult(const ConversionResult& in_other) :
        ConversionResult(RefuseCustomCheck(in_other), AllowCustomCheck())
    {
    }

    ConversionResult& ConversionResult::operator=(const ConversionResult& in_other)
    {
        CopyBaseMembersFrom(RefuseCustomCheck(in_other));
        return *this;
    }

    ConversionResult::ConversionResult(const ConversionResult& in_other, AllowCustomCheck) :
        m_msgKey(in_other.m_msgKey),
        m_isPreformatted(in_other.m_isPreformatted),
        m_componentId(in_other.m_componentId),
        m_conversionState(in_other.m_conversionState),
        m_overflowSpecifier(in_other.m_overflowSpecifier),
        m_fractionalTruncationSpecifier(in_other.m_fractionalTruncationSpecifier),
        m_sqlState(in_other.m_sqlState),
        m_extraValue(in_other.m_extraValue)
    {
    }

    ConversionResult::ConversionResult(ConversionResult&& in_other) noexcept :
        m_msgKey(std::move(in_other.m_msgKey)),
        m_isPreformatted(in_other.m_isPreformatted),
        m_componentId(in_other.m_componentId),
        m_conversionState(in_other.m_conversionState),
        m_overflowSpecifier(in_other.m_overflowSpecifier),
        m_fractionalTruncationSpecifier(in_other.m_fractionalTruncationSpecifier),
        m_sqlState(in_other.m_sqlState),
        m_extraValue(in_other.m_extraValue)
    {
    }

    ConversionResult& ConversionResult::operator=(ConversionResult&& in_other) noexcept
    {
        if (this != &in_other)
        {
            m_msgKey = std::move(in_other.m_msgKey);
            m_isPreformatted = in_other.m_isPreformatted;
            m_componentId = in_other.m_componentId;
            m_conversionState = in_other.m_conversionState;
            m_overflowSpecifier = in_other.m_overflowSpecifier;
            m_fractionalTruncationSpecifier = in_other.m_fractionalTruncationSpecifier;
            m_sqlState = in_other.m_sqlState;
            m_extraValue = in_other.m_extraValue;
        }
        return *this;
    }

    ConversionResult::~ConversionResult()
    {
    }

    ConversionResult* ConversionResult::Clone() const
    {
        return new ConversionResult(*this);
    }

    bool ConversionResult::CheckCustom(IWarningListener& /* in_listener */,
                                       vireo_int32 /* in_column */, vireo_int32 /* in_row */,
                                       bool /* in_throwOnError */) const
    {
        VIREO_ASSERT_MSG(false, "%s",
                         "CONV_CUSTOM_CHECK set on a ConversionResult instance which did not "
                         "override this method.");
    }

    bool ConversionResult::Check(IWarningListener& in_listener, vireo_int32 in_column,
                                 vireo_int32 in_row, bool in_throwOnError) const
    {
        switch (m_conversionState)
        {
            case CONV_CUSTOM_CHECK:
                return CheckCustom(in_listener, in_column, in_row, in_throwOnError);
            case CONV_NUMERIC_OUT_OF_RANGE:
                ProcessNumericOutOfRange(in_listener, in_column, in_row, in_throwOnError);
                return true;
            case CONV_CUSTOM_STATE:
                if (NUMERIC_VAL_OUT_OF_RANGE_KEY == m_msgKey)
                {
                    ProcessNumericOutOfRange(in_listener, in_column, in_row, in_throwOnError);
                }
                else
                {
                    ProcessError(in_listener, in_column, in_row, in_throwOnError);
                }
                return true;
            case CONV_RETRIEVAL_ERROR:
                VIREO_THROW(SupportException(SupportError(VE_ERR_DATA_CONV_ALG_ERROR)));
            default:
                break;
        }

        const DiagState state = MapConversionStateToDiagState(m_conversionState);
        if ((CONV_STRING_TRUNCATION == m_conversionState) ||
            (CONV_FRACTIONAL_TRUNCATION == m_conversionState))
        {
            if (m_isPreformatted)
            {
                in_listener.PostPreformattedWarning(state, NO_NATIVE_ERROR, m_msgKey, in_row,
                                                    in_column);
            }
            else
            {
                in_listener.PostWarning(state, m_componentId, m_msgKey, in_row, in_column);
            }
            return false;
        }
        ProcessError(state, in_listener, in_column, in_row, in_throwOnError);
        return true;
    }

    void ConversionResult::CopyBaseMembersFrom(const ConversionResult& in_other)
    {
        if (this != &in_other)
        {
            m_msgKey = in_other.m_msgKey;
            m_isPreformatted = in_other.m_isPreformatted;
            m_componentId = in_other.m_componentId;
            m_conversionState = in_other.m_conversionState;
            m_overflowSpecifier = in_other.m_overflowSpecifier;
            m_fractionalTruncationSpecifier = in_other.m_fractionalTruncationSpecifier;
            m_sqlState = in_other.m_sqlState;
            m_extraValue = in_other.m_extraValue;
        }
    }

    void ConversionResult::ProcessError(DiagState in_stateKey, IWarningListener& in_listener,
                                        vireo_int32 in_column, vireo_int32 in_row,
                                        bool in_throwOnError) const
    {
        RaiseError(in_stateKey, *this, in_listener, in_column, in_row, in_throwOnError);
    }

    void ConversionResult::ProcessError(IWarningListener& in_listener, vireo_int32 in_column,
                                        vireo_int32 in_row, bool in_throwOnError) const
    {
        VIREO_ASSERT_MSG(CONV_CUSTOM_STATE == m_conversionState, "%s",
                         "CONV_CUSTOM_STATE == this->conversionState");
        RaiseError(m_sqlState, *this, in_listener, in_column, in_row, in_throwOnError);
    }

    void ConversionResult::ProcessNumericOutOfRange(IWarningListener& in_listener,
                                                    vireo_int32 in_column, vireo_int32 in_row,
                                                    bool in_throwOnError) const
    {
        VIREO_ASSERT_MSG(!m_isPreformatted, "%s", "!this->isPreformatted");
        std::vector<vireo_wstring> params;
        params.reserve(2);
        params.push_back(NumberOrUnknown(in_column));
        params.push_back(NumberOrUnknown(in_row));
        if (CONV_CUSTOM_STATE == m_conversionState)
        {
            RaiseError(m_sqlState, *this, params, in_listener, in_column, in_row, in_throwOnError);
        }
        else
        {
            RaiseError(DIAG_NUM_VAL_OUT_OF_RANGE, *this, params, in_listener, in_column, in_row,
                       in_throwOnError);
        }
    }

    const ConversionResult* ConversionResult::MAKE_LOGIC_ERROR()
    {
        return &LOGIC_ERROR;
    }

    const ConversionResult* ConversionResult::MAKE_INVALID_DATETIME_FORMAT()
    {
        return &INVALID_DATETIME_FORMAT;
    }

    const ConversionResult* ConversionResult::MAKE_INVALID_DATETIME_VALUE()
    {
        return &INVALID_DATETIME_VALUE;
    }

    const ConversionResult* ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW()
    {
        return &DATETIME_FIELD_OVERFLOW;
    }

    const ConversionResult* ConversionResult::MAKE_INVALID_DATA()
    {
        return &INVALID_DATA;
    }

    const ConversionResult* ConversionResult::MAKE_INVALID_MULTI_FIELD_INTERVAL_CONVERSION()
    {
        return &INVALID_MULTI_FIELD_INTERVAL_CONVERSION_RES;
    }

    const ConversionResult* ConversionResult::MAKE_STRING_TRUNCATION()
    {
        return &STRING_TRUNCATION;
    }

    const ConversionResult* ConversionResult::MAKE_STRING_TRUNCATION_ERR()
    {
        return &STRING_TRUNCATION_ERR;
    }

    const ConversionResult* ConversionResult::MAKE_INVALID_LEADING_PRECISION()
    {
        return &INVALID_LEADING_PRECISION;
    }

    const ConversionResult* ConversionResult::MAKE_INVALID_FRACTIONAL_PRECISION()
    {
        return &INVALID_FRACTIONAL_PRECISION;
    }

    const ConversionResult* ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST()
    {
        return &INVALID_CHAR_VAL_FOR_CAST_RES;
    }

    const ConversionResult* ConversionResult::MAKE_OUT_OF_MEMORY()
    {
        return &OUT_OF_MEMORY;
    }

    const ConversionResult* ConversionResult::MAKE_INDICATOR_VAR_NOT_SUPPLIED()
    {
        return &INDICATOR_VAR_NOT_SUPPLIED;
    }

    const ConversionResult* ConversionResult::MAKE_RETRIEVAL_ERROR()
    {
        return &RETRIEVAL_ERROR;
    }

    const ConversionResult* ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(
        TypeConversionOverflowSpecifier in_overflowInfo)
    {
        if (!IsValidSpecifier(in_overflowInfo))
        {
            ThrowBadSpecifier(L"in_overflowInfo", __LINE__);
        }
        return &NUMERIC_OUT_OF_RANGE[in_overflowInfo];
    }

    const ConversionResult* ConversionResult::MAKE_FRACTIONAL_TRUNCATION(
        TypeConversionFractionalTruncationSpecifier in_fractionalTruncationInfo)
    {
        if (!IsValidSpecifier(in_fractionalTruncationInfo))
        {
            ThrowBadSpecifier(L"in_fractionalTruncationInfo", __LINE__);
        }
        return &FRACTIONAL_TRUNCATION[in_fractionalTruncationInfo];
    }

    const ConversionResult* ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(
        TypeConversionOverflowSpecifier in_overflowInfo)
    {
        if (!IsValidSpecifier(in_overflowInfo))
        {
            ThrowBadSpecifier(L"in_overflowInfo", __LINE__);
        }
        return &INTERVAL_FIELD_OVERFLOW[in_overflowInfo];
    }

    AutoPtr<ConversionResult> ConversionResult::LOGIC_ERROR_CONV_RESULT()
    {
        return Copy(MAKE_LOGIC_ERROR());
    }

    AutoPtr<ConversionResult> ConversionResult::INVALID_DATETIME_FORMAT_CONV_RESULT()
    {
        return Copy(MAKE_INVALID_DATETIME_FORMAT());
    }

    AutoPtr<ConversionResult> ConversionResult::INVALID_DATETIME_VALUE_CONV_RESULT()
    {
        return Copy(MAKE_INVALID_DATETIME_VALUE());
    }

    AutoPtr<ConversionResult> ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT()
    {
        return Copy(MAKE_DATETIME_FIELD_OVERFLOW());
    }

    AutoPtr<ConversionResult> ConversionResult::INVALID_DATA_CONV_RESULT()
    {
        return Copy(MAKE_INVALID_DATA());
    }

    AutoPtr<ConversionResult> ConversionResult::INVALID_MULTI_FIELD_INTERVAL_CONVERSION()
    {
        return Copy(MAKE_INVALID_MULTI_FIELD_INTERVAL_CONVERSION());
    }

    AutoPtr<ConversionResult> ConversionResult::STRING_TRUNCATION_CONV_RESULT()
    {
        return Copy(MAKE_STRING_TRUNCATION());
    }

    AutoPtr<ConversionResult> ConversionResult::STRING_TRUNCATION_ERR_CONV_RESULT()
    {
        return Copy(MAKE_STRING_TRUNCATION_ERR());
    }

    AutoPtr<ConversionResult> ConversionResult::INVALID_LEADING_PRECISION_CONV_RESULT()
    {
        return Copy(MAKE_INVALID_LEADING_PRECISION());
    }

    AutoPtr<ConversionResult> ConversionResult::INVALID_CHAR_VAL_FOR_CAST()
    {
        return Copy(MAKE_INVALID_CHAR_VAL_FOR_CAST());
    }

    AutoPtr<ConversionResult> ConversionResult::OUT_OF_MEMORY_CONV_RESULT()
    {
        return Copy(MAKE_OUT_OF_MEMORY());
    }

    AutoPtr<ConversionResult> ConversionResult::INDICATOR_VAR_NOT_SUPPLIED_CONV_RESULT()
    {
        return Copy(MAKE_INDICATOR_VAR_NOT_SUPPLIED());
    }

    AutoPtr<ConversionResult> ConversionResult::RETRIEVAL_ERROR_CONV_RESULT()
    {
        return Copy(MAKE_RETRIEVAL_ERROR());
    }

    AutoPtr<ConversionResult> ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(
        TypeConversionOverflowSpecifier in_overflowInfo)
    {
        return Copy(MAKE_NUMERIC_OUT_OF_RANGE(in_overflowInfo));
    }

    AutoPtr<ConversionResult> ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(
        TypeConversionFractionalTruncationSpecifier in_fractionalTruncationInfo)
    {
        return Copy(MAKE_FRACTIONAL_TRUNCATION(in_fractionalTruncationInfo));
    }

    AutoPtr<ConversionResult> ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(
        TypeConversionOverflowSpecifier in_overflowInfo)
    {
        return Copy(MAKE_INTERVAL_FIELD_OVERFLOW(in_overflowInfo));
    }
}
}
