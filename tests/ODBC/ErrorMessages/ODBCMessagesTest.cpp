/*
 * Checks the driver's error messages against the message file: each key in a table must render
 * properly, and table and file must list the same keys. KEY_ROWS feeds both tests. The first
 * renders each row through the message source with numbered markers as parameters, then checks the
 * text and the native code, with SHARED_CODES naming the keys that may repeat another key's code.
 * The second reads the file as plain text and compares its pairs of component and key with the
 * table in both directions. The first test also installs a local fake driver as the process-wide
 * instance, which has to be taken out again before the test ends.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RUR/Messages/MessageTestHelpers.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RURMessageSource.h"
#include "Support/DirectoryUtil.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/SharedPtr.h"
#include "Support/VireoSettingReader.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace
{
namespace ODBCMessagesTestData
{
    // A key is identified by component and name together, since the same name can occur in more
    // than one layer: GenErr1 is listed for ODBC_ERROR and RUR_ERROR, InvalidConnStr for
    // ODBC_ERROR and SUPPORT_ERROR.
    struct KeyRow
    {
        // The same number must stand as the ID of the key's package in the message file, because
        // the second test compares the two directly.
        vireo_int32 m_component;
        const char* m_key;
        // Checked through rendering alone: the second test compares keys and does not look at this
        // number. Too low a count leaves a placeholder unfilled, too high a count leaves a marker
        // that the text does not show. NumberCastError, with 7, must show the markers from
        // <param1> to <param7>.
        int m_parameterCount;
    };

    // Every key the three layers raise, with the number of parameters its
    // throw sites pass.
    const KeyRow KEY_ROWS[] = {
        { ODBC_ERROR, "AllocNonConnInEnv", 0 },
        { ODBC_ERROR, "AllocNonStmtDescInConn", 0 },
        { ODBC_ERROR, "AttrCantBeSetNow", 0 },
        { ODBC_ERROR, "AttrDataTypeNotRecog", 0 },
        { ODBC_ERROR, "AttrTypeNotSupported", 0 },
        { ODBC_ERROR, "AttrValNotFound", 0 },
        { ODBC_ERROR, "BookmarkColumnNotSupported", 0 },
        { ODBC_ERROR, "CancelTreatedAsCloseWarn", 0 },
        { ODBC_ERROR, "CannotAssocNonExpDescWithDeleteListener", 0 },
        { ODBC_ERROR, "CannotDropRecOfImplRowDesc", 0 },
        { ODBC_ERROR, "CannotFindAttrType", 0 },
        { ODBC_ERROR, "CannotGetStrDescFieldInNonStrMethod", 0 },
        { ODBC_ERROR, "CannotModImpRowDesc", 0 },
        { ODBC_ERROR, "CannotSetDescAllocType", 0 },
        { ODBC_ERROR, "CannotSetReadOnlyAttr", 0 },
        { ODBC_ERROR, "ConnAlreadyEst", 0 },
        { ODBC_ERROR, "CursorNameTooLong", 0 },
        { ODBC_ERROR, "DTCNotSupported", 0 },
        { ODBC_ERROR, "DescFieldNotSupported", 0 },
        { ODBC_ERROR, "DescFieldValueNotSupported", 2 },
        { ODBC_ERROR, "DescRecNotFound", 0 },
        { ODBC_ERROR, "DescRecNotSeq", 0 },
        { ODBC_ERROR, "DuplicateCursorName", 0 },
        { ODBC_ERROR, "FreeImplicitAppDesc", 0 },
        { ODBC_ERROR, "FreeNonStmtDescInConn", 0 },
        { ODBC_ERROR, "FreeStmtWithoutAllocStmt", 0 },
        { ODBC_ERROR, "FuncSeqErr", 0 },
        { ODBC_ERROR, "GenErr", 0 },
        { ODBC_ERROR, "GenErr1", 1 },
        { ODBC_ERROR, "GetInfoPropNotFound", 1 },
        { ODBC_ERROR, "IllegalDescConciseType", 0 },
        { ODBC_ERROR, "IllegalDescType", 0 },
        { ODBC_ERROR, "InvalidAppDesc", 0 },
        { ODBC_ERROR, "InvalidAttrIdent", 0 },
        { ODBC_ERROR, "InvalidAttrVal", 0 },
        { ODBC_ERROR, "InvalidConn", 0 },
        { ODBC_ERROR, "InvalidConnStr", 0 },
        { ODBC_ERROR, "InvalidCursorStateSetCatalog", 0 },
        { ODBC_ERROR, "InvalidDSN", 0 },
        { ODBC_ERROR, "InvalidDatetimeCodeIdent", 0 },
        { ODBC_ERROR, "InvalidDatetimeSubcodeIdent", 0 },
        { ODBC_ERROR, "InvalidDescCount", 0 },
        { ODBC_ERROR, "InvalidDescFieldIdent", 0 },
        { ODBC_ERROR, "InvalidDescFieldType", 0 },
        { ODBC_ERROR, "InvalidDescIndex", 0 },
        { ODBC_ERROR, "InvalidDiagIdent", 1 },
        { ODBC_ERROR, "InvalidEncodingType", 0 },
        { ODBC_ERROR, "InvalidExplAppDesc", 0 },
        { ODBC_ERROR, "InvalidFreeHandleOperationInEnvAllocState", 0 },
        { ODBC_ERROR, "InvalidIntervalCode", 0 },
        { ODBC_ERROR, "InvalidIntevalSubcodeIdent", 0 },
        { ODBC_ERROR, "InvalidNumPrecRadix", 0 },
        { ODBC_ERROR, "InvalidOutputBuff", 0 },
        { ODBC_ERROR, "InvalidStmt", 0 },
        { ODBC_ERROR, "InvalidStrOrBuffLen", 0 },
        { ODBC_ERROR, "InvalidTransState", 0 },
        { ODBC_ERROR, "InvalidTransType", 0 },
        { ODBC_ERROR, "MemAllocErr", 0 },
        { ODBC_ERROR, "MultipleTransNotSupported", 0 },
        { ODBC_ERROR, "NoBinaryDiagFields", 0 },
        { ODBC_ERROR, "NoEstConn", 0 },
        { ODBC_ERROR, "NullIndPtrNotSupplied", 0 },
        { ODBC_ERROR, "OperationCanceled", 0 },
        { ODBC_ERROR, "OptAttrValChangedWarn", 0 },
        { ODBC_ERROR, "OutstandingTransDuringDisconn", 0 },
        { ODBC_ERROR, "ProblemExtractingLength", 0 },
        { ODBC_ERROR, "ReadOnlyDescField", 0 },
        { ODBC_ERROR, "RollbackKeepsChanges", 0 },
        { ODBC_ERROR, "RollbackMayKeepChanges", 0 },
        { ODBC_ERROR, "RollbackKeepsChangesAfterFailure", 2 },
        { ODBC_ERROR, "RollbackMayKeepChangesAfterFailure", 2 },
        { ODBC_ERROR, "SetAsyncEnabNotSupported", 0 },
        { ODBC_ERROR, "StmtNotPrep", 0 },
        { ODBC_ERROR, "StrRightTruncWarn", 0 },
        { ODBC_ERROR, "TooManyHandles", 0 },
        { ODBC_ERROR, "TransNotSupported", 0 },
        { ODBC_ERROR, "UnknownAttribute", 0 },
        { RUR_ERROR, "CannotGetDerivedDataOnBasicResult", 0 },
        { RUR_ERROR, "CannotPerformCursorOrDataRetrievalOperationOnRowCountResult", 0 },
        { RUR_ERROR, "CatFnTooFewFilters", 0 },
        { RUR_ERROR, "CellmarkingNotSupported", 0 },
        { RUR_ERROR, "CursorTypeNotSupported", 1 },
        { RUR_ERROR, "CustomPropNotFound", 1 },
        { RUR_ERROR, "DuplicateComponentErr", 3 },
        { RUR_ERROR, "EnvAttrOutputNtsNotSupported", 0 },
        { RUR_ERROR, "FuncNotSupported", 0 },
        { RUR_ERROR, "GenErr1", 1 },
        { RUR_ERROR, "InvalidColumnName", 1 },
        { RUR_ERROR, "InvalidColumnNum", 1 },
        { RUR_ERROR, "InvalidColumnTag", 1 },
        { RUR_ERROR, "InvalidCurrentCatalog", 1 },
        { RUR_ERROR, "InvalidDerivedColumnID", 0 },
        { RUR_ERROR, "InvalidEscapeChar", 1 },
        { RUR_ERROR, "InvalidEscapeSequence", 0 },
        { RUR_ERROR, "InvalidFilterInMetadataRestrictionGenerator", 0 },
        { RUR_ERROR, "InvalidFilterVal", 0 },
        { RUR_ERROR, "InvalidMetadataTableID", 1 },
        { RUR_ERROR, "MetadataSourceNotFound", 0 },
        { RUR_ERROR, "RURConnPropNotFound", 1 },
        { RUR_ERROR, "RURDriverPropNotFound", 1 },
        { RUR_ERROR, "RUREnvPropNotFound", 1 },
        { RUR_ERROR, "RURHexToBinaryConversionInvalidCharacterError", 1 },
        { RUR_ERROR, "RURHexToBinaryConversionOddLengthError", 0 },
        { RUR_ERROR, "RURMemAllocErr", 0 },
        { RUR_ERROR, "RURReqSettingNotFound", 1 },
        { RUR_ERROR, "RURStmtPropLimitNotFound", 1 },
        { RUR_ERROR, "RURStmtPropNotFound", 1 },
        { RUR_ERROR, "ResultSetTraverseDirNotSupported", 1 },
        { RUR_ERROR, "IncompatibleParameterTypes", 1 },
        { RUR_ERROR, "SwapReadError", 0 },
        { RUR_ERROR, "CannotAccessDataWithCursor", 0 },
        { RUR_ERROR, "FileMapCreationError", 1 },
        { RUR_ERROR, "InvalidTemporaryTableData", 0 },
        { RUR_ERROR, "SwapFileErr", 3 },
        { RUR_ERROR, "SwapInvalidColumnNum", 0 },
        { RUR_ERROR, "SwapInvalidRowNum", 0 },
        { RUR_ERROR, "TempTableCellOverflow", 3 },
        { SUPPORT_ERROR, "BinaryFileExtendTooSmall", 4 },
        { SUPPORT_ERROR, "BinaryFileFTruncateError", 4 },
        { SUPPORT_ERROR, "BinaryFileGetPosError", 2 },
        { SUPPORT_ERROR, "BinaryFileGetSizeError", 2 },
        { SUPPORT_ERROR, "BinaryFileNegSize", 5 },
        { SUPPORT_ERROR, "BinaryFileNotOpen", 4 },
        { SUPPORT_ERROR, "BinaryFileRWError", 4 },
        { SUPPORT_ERROR, "BinaryFileRWNullBuffer", 4 },
        { SUPPORT_ERROR, "BinaryFileRWSizeTooLarge", 6 },
        { SUPPORT_ERROR, "BinaryFileReOpenSwapFile", 1 },
        { SUPPORT_ERROR, "BinaryFileSeekCannotNegateINT64MIN", 2 },
        { SUPPORT_ERROR, "BinaryFileSeekError", 5 },
        { SUPPORT_ERROR, "CannotAssignLocalizableStringToLocalizableDiagnostic", 0 },
        { SUPPORT_ERROR, "CannotClearFile", 0 },
        { SUPPORT_ERROR, "CannotGenerateHandle", 0 },
        { SUPPORT_ERROR, "CannotGenerateTempFileName", 2 },
        { SUPPORT_ERROR, "CannotGenerateTempFileNoError", 1 },
        { SUPPORT_ERROR, "CannotOpenFile", 2 },
        { SUPPORT_ERROR, "CannotOpenFileIsDir", 1 },
        { SUPPORT_ERROR, "CannotPostTaskToInactiveThreadPool", 0 },
        { SUPPORT_ERROR, "CannotReopenSwapFile", 1 },
        { SUPPORT_ERROR, "CheckValidityFailed", 0 },
        { SUPPORT_ERROR, "ConvInvalidData", 0 },
        { SUPPORT_ERROR, "ConvLogicError", 0 },
        { SUPPORT_ERROR, "DataConvAlgorithmError", 0 },
        { SUPPORT_ERROR, "DataConvAlgorithmNotSupported", 2 },
        { SUPPORT_ERROR, "DataConvNotSupported", 0 },
        { SUPPORT_ERROR, "DatetimeFieldOverflow", 0 },
        { SUPPORT_ERROR, "DetectedBufferDescriptorLoop", 0 },
        { SUPPORT_ERROR, "EncodingNotRecog", 0 },
        { SUPPORT_ERROR, "ErrSemaphoreInit", 1 },
        { SUPPORT_ERROR, "ErrSemaphoreMaxValue", 0 },
        { SUPPORT_ERROR, "EscapeNestingTooDeep", 1 },
        { SUPPORT_ERROR, "FailedToAcquireCredentials", 1 },
        { SUPPORT_ERROR, "FailedToGetUsername", 1 },
        { SUPPORT_ERROR, "FractionalPrecisionExceeded", 1 },
        { SUPPORT_ERROR, "FractionalTrunc", 0 },
        { SUPPORT_ERROR, "FreopenFailed", 3 },
        { SUPPORT_ERROR, "GSSAPILoadFailed", 1 },
        { SUPPORT_ERROR, "GetFileErr", 2 },
        { SUPPORT_ERROR, "GetSubdirectoriesErr", 2 },
        { SUPPORT_ERROR, "HandleInsertionFailed", 0 },
        { SUPPORT_ERROR, "ICUBadInputErr", 2 },
        { SUPPORT_ERROR, "ICUBadInputLength", 0 },
        { SUPPORT_ERROR, "ICUConvError", 2 },
        { SUPPORT_ERROR, "ICUCreateUConverterErr", 1 },
        { SUPPORT_ERROR, "ICUEncodingError", 5 },
        { SUPPORT_ERROR, "ICUError", 2 },
        { SUPPORT_ERROR, "ICURegexError", 1 },
        { SUPPORT_ERROR, "IOErrorWContext", 3 },
        { SUPPORT_ERROR, "IllegalArgument", 0 },
        { SUPPORT_ERROR, "IniParseError", 2 },
        { SUPPORT_ERROR, "IntegratedSecurityAuthFailed", 1 },
        { SUPPORT_ERROR, "IntervalArithOverflow", 1 },
        { SUPPORT_ERROR, "IntervalFieldOverflow", 0 },
        { SUPPORT_ERROR, "InvalidArgument", 2 },
        { SUPPORT_ERROR, "InvalidArgumentParam", 3 },
        { SUPPORT_ERROR, "InvalidBuffPos", 0 },
        { SUPPORT_ERROR, "InvalidCharValForCast", 0 },
        { SUPPORT_ERROR, "InvalidConnStr", 0 },
        { SUPPORT_ERROR, "ConnStrFirstPartNotAPair", 0 },
        { SUPPORT_ERROR, "ConnStrPartNotAPair", 1 },
        { SUPPORT_ERROR, "ConnStrPartAfterKeyNotAPair", 2 },
        { SUPPORT_ERROR, "ConnStrPartWithoutKey", 1 },
        { SUPPORT_ERROR, "ConnStrBraceNotClosed", 1 },
        { SUPPORT_ERROR, "ConnStrBraceNotClosedInValueOf", 2 },
        { SUPPORT_ERROR, "ConnStrTextAfterBrace", 1 },
        { SUPPORT_ERROR, "ConnStrTextAfterBraceInValueOf", 2 },
        { SUPPORT_ERROR, "ConnStrHoldsNul", 1 },
        { SUPPORT_ERROR, "ConnStrHoldsNulInValueOf", 2 },
        { SUPPORT_ERROR, "ConnStrHoldsControlInValueOf", 3 },
        { SUPPORT_ERROR, "SettingHoldsControl", 2 },
        { SUPPORT_ERROR, "ConnStrKeyHoldsBrace", 1 },
        { SUPPORT_ERROR, "InvalidDateFormat", 1 },
        { SUPPORT_ERROR, "InvalidDateValue", 1 },
        { SUPPORT_ERROR, "InvalidDatetimeFormat", 0 },
        { SUPPORT_ERROR, "InvalidDatetimeValue", 0 },
        { SUPPORT_ERROR, "InvalidDayHourIntervalValue", 1 },
        { SUPPORT_ERROR, "InvalidDayMinuteIntervalValue", 1 },
        { SUPPORT_ERROR, "InvalidDaySecondIntervalValue", 1 },
        { SUPPORT_ERROR, "InvalidFileName", 0 },
        { SUPPORT_ERROR, "InvalidFractionalPrecision", 0 },
        { SUPPORT_ERROR, "InvalidGuidValue", 1 },
        { SUPPORT_ERROR, "InvalidHourMinuteIntervalValue", 1 },
        { SUPPORT_ERROR, "InvalidHourSecondIntervalValue", 1 },
        { SUPPORT_ERROR, "InvalidLeadingPrecision", 0 },
        { SUPPORT_ERROR, "InvalidMinuteSecondIntervalValue", 1 },
        { SUPPORT_ERROR, "InvalidMultiFieldIntervalConversion", 0 },
        { SUPPORT_ERROR, "InvalidNullParam", 0 },
        { SUPPORT_ERROR, "InvalidNumCodePtInBuffer", 0 },
        { SUPPORT_ERROR, "InvalidNumeric", 0 },
        { SUPPORT_ERROR, "InvalidOperation", 3 },
        { SUPPORT_ERROR, "InvalidParamSqlDataType", 0 },
        { SUPPORT_ERROR, "InvalidSecondIntervalValue", 1 },
        { SUPPORT_ERROR, "InvalidSingleFieldIntervalValue", 1 },
        { SUPPORT_ERROR, "InvalidTimeFormat", 1 },
        { SUPPORT_ERROR, "InvalidTimeValue", 1 },
        { SUPPORT_ERROR, "InvalidTimestampFormat", 1 },
        { SUPPORT_ERROR, "InvalidTimestampValue", 1 },
        { SUPPORT_ERROR, "InvalidTimezone", 0 },
        { SUPPORT_ERROR, "InvalidYearMonthIntervalValue", 1 },
        { SUPPORT_ERROR, "LeadingPrecisionExceeded", 1 },
        { SUPPORT_ERROR, "LibFunctLoadErr", 3 },
        { SUPPORT_ERROR, "LibLoadErr", 2 },
        { SUPPORT_ERROR, "LibsLoadErr", 1 },
        { SUPPORT_ERROR, "MainProcFunctLoadErr", 2 },
        { SUPPORT_ERROR, "MaxPrecisionExceeded", 2 },
        { SUPPORT_ERROR, "MemFileSeekError", 3 },
        { SUPPORT_ERROR, "NoSecurityAPI", 0 },
        { SUPPORT_ERROR, "NotImplYet", 0 },
        { SUPPORT_ERROR, "NumberCastError", 7 },
        { SUPPORT_ERROR, "NumericValOutOfRange", 2 },
        { SUPPORT_ERROR, "OutOfMemToSerialize", 0 },
        { SUPPORT_ERROR, "OutOfMemoryError", 0 },
        { SUPPORT_ERROR, "PrecLessThanZero", 0 },
        { SUPPORT_ERROR, "ProcessHandleError", 2 },
        { SUPPORT_ERROR, "ReadFullyEOF", 4 },
        { SUPPORT_ERROR, "RemoveFileError", 2 },
        { SUPPORT_ERROR, "RenameFileError", 3 },
        { SUPPORT_ERROR, "RestrictedDataTypeAttrViolation", 0 },
        { SUPPORT_ERROR, "SQLTypeNotSupported", 2 },
        { SUPPORT_ERROR, "SQLZUZTypeNotSupported", 1 },
        { SUPPORT_ERROR, "ScaleLessThanZero", 0 },
        { SUPPORT_ERROR, "SecurityContextInProgress", 0 },
        { SUPPORT_ERROR, "StrByteAlignErr", 0 },
        { SUPPORT_ERROR, "StrRightTrunc", 0 },
        { SUPPORT_ERROR, "StrRightTruncErr", 0 },
        { SUPPORT_ERROR, "SwapFileEncryptErr", 2 },
        { SUPPORT_ERROR, "SwapLimitErr", 0 },
        { SUPPORT_ERROR, "SwapWriteError", 0 },
        { SUPPORT_ERROR, "TextFileShortWrite", 4 },
        { SUPPORT_ERROR, "ThreadAlreadyStarted", 0 },
        { SUPPORT_ERROR, "ThreadAttributeCreationFailed", 0 },
        { SUPPORT_ERROR, "ThreadCreationFailed", 1 },
        { SUPPORT_ERROR, "ThreadImpersonationFailed", 0 },
        { SUPPORT_ERROR, "UnexpectedBufferEnd", 0 },
        { SUPPORT_ERROR, "UnrecognizedOpenMode", 0 },
        { SUPPORT_ERROR, "VFPrintFError", 2 },
        { SUPPORT_ERROR, "WarningListenerNotValid", 0 },
        { SUPPORT_ERROR, "WrapperMessage", 1 },
        { SUPPORT_ERROR, "ZUZNumericArithmeticError", 1 },
        { SUPPORT_ERROR, "ZUZNumericOperationOnInvalid", 0 },
        { SUPPORT_ERROR, "ZUZNumericOutOfRangeError", 2 },
        { SUPPORT_ERROR, "ZUZNumericStringError", 2 },
        { SUPPORT_ERROR, "ZUZNumericValueError", 0 },
        { SUPPORT_ERROR, "ZUZTypeNotFoundForCType", 2 },
        { SUPPORT_ERROR, "ZUZTypeNotFoundForSqlType", 2 },
        // The number conversions of the support layer: the text they could not read.
        { SUPPORT_ERROR, "StrToNumConvFailed", 1 },
        { SUPPORT_ERROR, "StrToNumConvFailedOverflow", 1 },
        { SUPPORT_ERROR, "StrToNumConvFailedUnderflow", 1 },
        { SUPPORT_ERROR, "StrToNumConvFailedUnsigned", 1 },
        { SUPPORT_ERROR, "NumToStrConvFailed", 0 },
        { SUPPORT_ERROR, "SettingNotInRange", 5 },
        { SUPPORT_ERROR, "SettingSizeNotInRange", 4 },
        { SUPPORT_ERROR, "SettingNotALogLevel", 3 },
        { SUPPORT_ERROR, "SettingNotInRangeFromProgram", 4 },
        { SUPPORT_ERROR, "SettingSizeNotInRangeFromProgram", 3 },
        { SUPPORT_ERROR, "ParamTextNotInEncoding", 3 },
        { SUPPORT_ERROR, "ParamSetTextNotInEncoding", 4 },
        { SUPPORT_ERROR, "SettingNotALogLevelFromProgram", 2 },
        // Text across the exports, and the statement's cursor refusals.
        { ODBC_ERROR, "InputStringToUnicodeConvErr", 0 },
        { ODBC_ERROR, "InputTextTooLong", 3 },
        { ODBC_ERROR, "OutputTextTooLong", 2 },
        { ODBC_ERROR, "OutputTextTooLongInBytes", 2 },
        { ODBC_ERROR, "InvalidCursorState", 0 },
        { ODBC_ERROR, "InvalidCursorPos", 0 },
        { ODBC_ERROR, "InvalidForwardSetPosOper", 0 },
        // Statement attributes and batch execution.
        { ODBC_ERROR, "AutoPopIpdNotSupported", 0 },
        { ODBC_ERROR, "CannotModifyAttrWhileCursorOpenWarn", 0 },
        { ODBC_ERROR, "CannotSetImpDescHandle", 0 },
        { ODBC_ERROR, "DropImplicitAppDesc", 0 },
        { ODBC_ERROR, "ExplAppDescHandleNotFromSameConn", 0 },
        { ODBC_ERROR, "ExplAppDescNotFound", 0 },
        { ODBC_ERROR, "ImplicitAppDescHandleNotOrig", 0 },
        { ODBC_ERROR, "ObtainCheckingConnAttrFailed", 0 },
        { ODBC_ERROR, "ObtainDefaultStmtAttrValueFailed", 0 },
        { ODBC_ERROR, "RevertAttrValueToOrigFailed", 0 },
        { ODBC_ERROR, "RowsetSizeNotInRange", 3 },
        { ODBC_ERROR, "ParamsetSizeNotInRange", 3 },
        { ODBC_ERROR, "ScrollableCursorNotSupported", 0 },
        { RUR_ERROR, "ExecuteBatchMultipleResults", 0 },
        { RUR_ERROR, "ExecuteBatchNoResults", 0 },
        { RUR_ERROR, "ExecuteBatchParameters", 0 },
        { RUR_ERROR, "ExecuteBatchResultSet", 0 },
        { RUR_ERROR, "ExecuteBatchUnknownError", 0 },
        // Connecting and the installer library.
        { ODBC_ERROR, "UnableToEstConn", 1 },
        { ODBC_ERROR, "UnableToEstConnSetting", 1 },
        { ODBC_ERROR, "CredentialMissing", 1 },
        { ODBC_ERROR, "CredentialsMissing", 1 },
        { ODBC_ERROR, "UnableToOpenPromptDialog", 0 },
        { ODBC_ERROR, "ConnAttrAlreadyPresent", 1 },
        { ODBC_ERROR, "NonRequestedConnAttr", 1 },
        { ODBC_ERROR, "NonRequestedUnknownConnAttr", 0 },
        { ODBC_ERROR, "DataSourceDidNotGiveProperResp", 0 },
        { ODBC_ERROR, "EmptyKeyNameInSettings", 0 },
        { ODBC_ERROR, "NoSQLGetPrivateProfileString", 1 },
        { ODBC_ERROR, "SQLGetPrivateProfileStringGetKeysFailed", 2 },
        { ODBC_ERROR, "SQLGetPrivateProfileStringGetValueFailed", 3 },
        // Result delivery.
        { ODBC_ERROR, "ChangeTypesInMultipartSQLGetDataNotSupported", 0 },
        { ODBC_ERROR, "DataConvNotSupported", 0 },
        { ODBC_ERROR, "FetchTypeNotSupported", 0 },
        { ODBC_ERROR, "InvalidColNumInResultSet", 0 },
        { ODBC_ERROR, "InvalidRowStatus", 0 },
        { ODBC_ERROR, "InvalidSrcData", 0 },
        { ODBC_ERROR, "NoMoreDataToGet", 0 },
        { ODBC_ERROR, "NotAllowedToGetSpecifiedColumn", 0 },
        // The information exports.
        { ODBC_ERROR, "InvalidGetInfoField", 0 },
        // Parameters.
        { ODBC_ERROR, "InvalidParameterType", 0 },
        { ODBC_ERROR, "DescFieldNotRecg", 0 },
        { ODBC_ERROR, "CannotSetParmSrcAttrDuringPushData", 0 },
        { ODBC_ERROR, "CannotQueryParmSrcDuringPopulate", 0 },
        { ODBC_ERROR, "PushValueStatusUnknown", 0 },
        { ODBC_ERROR, "WriteToDefaultParam", 0 },
        { ODBC_ERROR, "WriteToInputParam", 0 },
        { ODBC_ERROR, "CannotReadFromOutputParam", 0 },
        { ODBC_ERROR, "CannotReadFromPushedParam", 0 },
        { ODBC_ERROR, "CannotReadFromDefaultParam", 0 },
        { ODBC_ERROR, "DescUnnamedNotAllowed", 0 },
        { ODBC_ERROR, "NotAllParamsPopulated", 2 },
        { ODBC_ERROR, "ParamRegistNotPermit", 0 },
        { ODBC_ERROR, "InvalidParamRegistIndex", 0 },
        { ODBC_ERROR, "ParamUpdatingNotPermit", 0 },
        { ODBC_ERROR, "InvalidParamUpdateIndex", 0 },
        { ODBC_ERROR, "InvalidExecStatusCode", 0 },
        { ODBC_ERROR, "InvalidNullPointerInputParamConv", 0 },
        { ODBC_ERROR, "DataConvError", 0 },
        // A refused parameter value: its number, its row, the type.
        { ODBC_ERROR, "ParamValueNotOfType", 2 },
        { ODBC_ERROR, "ParamSetValueNotOfType", 3 },
        { ODBC_ERROR, "ParamValueOutOfRange", 2 },
        { ODBC_ERROR, "ParamSetValueOutOfRange", 3 },
        { ODBC_ERROR, "ParamValueTooLong", 2 },
        { ODBC_ERROR, "ParamSetValueTooLong", 3 },
        { ODBC_ERROR, "ParamValueNotADatetime", 2 },
        { ODBC_ERROR, "ParamSetValueNotADatetime", 3 },
        { ODBC_ERROR, "ParamValueDatetimeOverflow", 2 },
        { ODBC_ERROR, "ParamSetValueDatetimeOverflow", 3 },
        { ODBC_ERROR, "ParamValueIntervalOverflow", 2 },
        { ODBC_ERROR, "ParamSetValueIntervalOverflow", 3 },
        // Statements and query execution.
        { ODBC_ERROR, "CursorNameBeginWithReservedPrefix", 0 },
        { ODBC_ERROR, "StmtOperationNotAvailable", 0 },
        { ODBC_ERROR, "InvalidExecResults", 0 },
        { ODBC_ERROR, "NoQueryExecutor", 0 },
        { ODBC_ERROR, "InvalidCursorType", 0 },
        { ODBC_ERROR, "NoMoreDataToFetch", 0 },
        { ODBC_ERROR, "NoParamSetSuccessInCurrExec", 0 },
        { ODBC_ERROR, "BadDefaultParam", 0 },
        { ODBC_ERROR, "InvalidQueryMgr", 0 },
        // Catalog functions: argument checks.
        { ODBC_ERROR, "InvalidNullCatalogName", 0 },
        { ODBC_ERROR, "InvalidNullSchemaName", 0 },
        { ODBC_ERROR, "InvalidNullTableName", 0 },
        { ODBC_ERROR, "InvalidNullColumnName", 0 },
        { ODBC_ERROR, "InvalidNullProcName", 0 },
        { ODBC_ERROR, "CatalogNameTooLong", 1 },
        { ODBC_ERROR, "SchemaNameTooLong", 1 },
        { ODBC_ERROR, "TableNameTooLong", 1 },
        { ODBC_ERROR, "ColumnNameTooLong", 1 },
        { ODBC_ERROR, "ProcNameTooLong", 1 },
        { ODBC_ERROR, "CatalogNameNotSupported", 0 },
        { ODBC_ERROR, "SchemaNotSupported", 0 },
        { ODBC_ERROR, "BookmarkNotSupportedForCursorType", 0 },
        { ODBC_ERROR, "MetadataTableIDNotFoundForCatalogFunctionId", 0 },
        { ODBC_ERROR, "InvalidSqlDataTypeForTypeInfo", 1 },
        // Statement states.
        { ODBC_ERROR, "PreparedStmtNotCursorSpec", 0 },
        { ODBC_ERROR, "InvalidFreeStmtOptionIdent", 0 },
        { ODBC_ERROR, "SqlCTypeNotSupported", 0 },
        { ODBC_ERROR, "SqlTypeNotSupported", 0 },
        { ODBC_ERROR, "InvalidColAttrFieldIdent", 0 },
        { ODBC_ERROR, "SQLRowcountTruncation", 1 },
        { ODBC_ERROR, "NoAvailableResultSet", 0 },
        { ODBC_ERROR, "InvalidStmtResultType", 0 },
        { ODBC_ERROR, "InvalidArgumentValue", 0 },
        { ODBC_ERROR, "SendConcatDataForDefaultOrNullParam", 0 },
        { ODBC_ERROR, "SendNonCharBinaryConcatData", 0 },
        { ODBC_ERROR, "NoDataAtExecParameter", 0 },
        { ODBC_ERROR, "FlushFailed", 0 },
        { ODBC_ERROR, "StatementTextNotInEncoding", 2 },
    };

    // Gives the layer's name as it stands in the second pair of brackets of a rendered message.
    // The first test builds its expected prefix and its trace text from it, so a changed spelling
    // here fails the rows of that component.
    const char* ComponentName(vireo_int32 in_component)
    {
        switch (in_component)
        {
            case ODBC_ERROR:
                return "ODBC";
            case RUR_ERROR:
                return "RUR";
            // The table's SUPPORT_ERROR rows end up here, but so would a component number that has
            // no case of its own. A new component therefore needs a case, or its rows are checked
            // against the name Support.
            default:
                return "Support";
        }
    }

    // Path of the file that the second test reads as text. The first test reaches the messages by
    // another way: it gives the same directory to the fake driver and the locale en-US to
    // LoadMessage.
    std::string MessageFilePath()
    {
        // Nothing is put between the two parts, so the directory path has to end with a separator.
        return DirectoryUtil::GetDirectoryPath().GetAsUTF8() + "en-US/ODBCMessages.xml";
    }
}
}

using namespace ODBCMessagesTestData;

namespace
{
    // A key that tells the same condition as another with more to say, and
    // so shares its native code: (component, key, the key whose code it has).
    struct SharedCode
    {
        vireo_int32 m_component;
        const char* m_key;
        // Looked up under the component of the row being tested, so a key can share a code only
        // with a key of its own package.
        const char* m_sharesWith;
    };

    // Each row sets one key free from the rule that codes are distinct, and binds it to its
    // partner's code instead. The partner is not listed itself: RollbackKeepsChanges enters its
    // code as its own, and RollbackKeepsChangesAfterFailure is compared with it. Listing both keys
    // of a pair would leave their common code out of the comparison with the rest of the package.
    const SharedCode SHARED_CODES[] = {
        { ODBC_ERROR, "RollbackKeepsChangesAfterFailure", "RollbackKeepsChanges" },
        { ODBC_ERROR, "RollbackMayKeepChangesAfterFailure", "RollbackMayKeepChanges" },
        // One missing setting or credential, and several: one refusal.
        { ODBC_ERROR, "UnableToEstConnSetting", "UnableToEstConn" },
        { ODBC_ERROR, "CredentialsMissing", "CredentialMissing" },
        // A length in characters or in bytes: one refusal.
        { ODBC_ERROR, "OutputTextTooLongInBytes", "OutputTextTooLong" },
    };

    // Returns the row for this key, or null when the key must have a code of its own. The pointer
    // leads into the constant table above, so it stays valid and the caller has nothing to
    // release.
    const SharedCode* FindSharedCode(vireo_int32 in_component, const std::string& in_key)
    {
        for (const SharedCode& shared : SHARED_CODES)
        {
            // The component is part of the match because a name alone can belong to two layers.
            // The second comparison is by content, since in_key is a std::string.
            if ((shared.m_component == in_component) && (in_key == shared.m_key))
            {
                return &shared;
            }
        }
        return nullptr;
    }
}

// The message file as the build places it beside the test programs, rendered
// through the real message source: a key missing from its package, a
// placeholder without a parameter or a parameter without a placeholder fails.
TEST(ODBCMessagesTest, EveryKeyRendersWithItsParameters)
{
    // Declared before the driver that receives it, so it is destroyed after the driver. It also
    // collects what is logged while the messages are loaded, which is checked at the end.
    ExceptionTestFakes::FakeLogger log(LOG_WARNING);
    MessageTestHelpers::FakeDriver driver(DirectoryUtil::GetDirectoryPath().GetAsUTF8(), log);
    VireoSettingReader::SetSetting("ERRORMESSAGESPATH", "");
    // The instance is a local object of this test, so the process-wide pointer must be cleared
    // before the function returns. The message source is built after this, with the driver and the
    // setting already in place.
    RURDriverSingleton::SetInstance(&driver, 0);
    SharedPtr<RURMessageSource> source(new RURMessageSource(true));

    // Holds pairs and not bare codes: the same number may occur in two packages, but not twice
    // within one.
    std::set<std::pair<vireo_int32, vireo_int32>> codes;
    for (const KeyRow& row : KEY_ROWS)
    {
        // Names the component and the key in the failures of this round. Without it a failed
        // expectation would show the rendered text but not the row it came from.
        SCOPED_TRACE(std::string(ComponentName(row.m_component)) + " " + row.m_key);
        std::vector<vireo_wstring> params;
        std::vector<std::string> markers;
        // Counts from 1, so a row with two parameters, such as DescFieldValueNotSupported, gets
        // <param1> and <param2>. A row with none leaves both lists empty, and the marker loop
        // further down then checks nothing.
        for (int i = 1; i <= row.m_parameterCount; ++i)
        {
            // The closing bracket ends the number, so that one marker cannot be found inside
            // another, as param1 would be in param10. A marker must not contain a percent sign
            // either, or the placeholder check below would fail on the parameter itself.
            markers.push_back("<param" + std::to_string(i) + ">");
            // The same marker is kept in two forms: a wide string to pass as the parameter, and
            // the plain one to search for in the UTF-8 text.
            params.push_back(vireo_wstring(markers.back()));
        }
        vireo_wstring text;
        // Starts at a value other than -1, so that a -1 found below was put there by LoadMessage.
        vireo_int32 code = 0;
        source->LoadMessage("en-US", vireo_wstring(row.m_key), row.m_component, params, text, code);
        const std::string rendered = text.GetAsUTF8();
        // An expectation and not an assertion, here and in the checks after it: one bad key is
        // reported and the loop goes on, so a single run shows all failing rows.
        EXPECT_NE(-1, code) << "the key has an Error element: " << rendered;
        // For a row of ODBC_ERROR the second pair of brackets holds ODBC. The prefix stops at the
        // opening parenthesis, so what stands inside the parentheses is not compared here.
        const std::string prefix =
            std::string("[Vireo][") + ComponentName(row.m_component) + "] (";
        // Position 0 means that the text begins with the prefix. Finding it further on fails just
        // as not finding it does.
        EXPECT_EQ(0u, rendered.find(prefix)) << rendered;
        // Looks for the bare character, so a message that is meant to show a percent sign would
        // fail here as well. The check relies on the file's texts having none apart from their
        // placeholders.
        EXPECT_EQ(std::string::npos, rendered.find('%')) << "every placeholder is filled: " << rendered;
        for (const std::string& marker : markers)
        {
            // Asks only whether the marker is present. The order of the parameters in the text is
            // free, and a message may show one of them twice.
            EXPECT_NE(std::string::npos, rendered.find(marker))
                << "every parameter is shown: " << rendered;
        }
        const SharedCode* const shared = FindSharedCode(row.m_component, row.m_key);
        if (nullptr != shared)
        {
            // The partner's code is asked from the source and not written down here, so the two
            // codes may change in the file as long as they change together.
            EXPECT_EQ(source->GetNativeErrorCode(vireo_wstring(shared->m_sharesWith), row.m_component), code)
                << "the code of " << shared->m_sharesWith;
            // Skips the insertion below, which would fail for a code the partner's row has already
            // entered. It also makes the order of the rows irrelevant: if the sharing key comes
            // first, it enters nothing and the partner still finds its code free.
            continue;
        }
        // The second member of what insert returns is false when the pair was already in the set,
        // that is, when an earlier row of the same component had this code. The failure is
        // reported on the later of the two rows, so the other one has to be looked up by its code.
        EXPECT_TRUE(codes.insert(std::make_pair(row.m_component, code)).second)
            << "native codes are distinct within a package";
    }
    // Counts what was logged over the whole run, so it stands after the loop. A failure prints the
    // logged calls but has no row trace, as the trace of each round has ended by then.
    EXPECT_EQ(0u, log.m_calls.size()) << testing::PrintToString(log.m_calls);
    // Has to be the last step, when no message is loaded any more: the driver is destroyed as the
    // function returns, and the instance pointer would then lead to a dead object. The checks
    // above are expectations, which do not leave the function, so a failed one does not skip this
    // line.
    RURDriverSingleton::SetInstance(nullptr, 0);
}

// The table above and the file hold the same keys: a message added to one
// and not the other shows here.
TEST(ODBCMessagesTest, TheTableAndTheFileHoldTheSameKeys)
{
    std::ifstream file(MessageFilePath());
    // Stops the test here, with the path in the message. Going on with an empty text would instead
    // report each row of the table as missing from the file.
    ASSERT_TRUE(file.good()) << MessageFilePath();
    // The parentheses around the first argument are needed: without them the line could be read as
    // the declaration of a function named content. The default-constructed iterator marks the end
    // of the stream.
    const std::string content((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());

    std::set<std::pair<vireo_int32, std::string>> inFile;
    // A package's body spans most of the file: it is cut out with find, since
    // a regular expression over it recurses once per character and overflows
    // the stack of an instrumented build.
    const std::string packageOpen = "<Package ID=\"";
    // The first closing tag after a package's start is taken as its end, which holds as long as
    // packages are not nested.
    const std::string packageClose = "</Package>";
    // Works on the text and not on parsed XML, so the spelling counts: Key must be the first
    // attribute, one space after Error, in double quotes. A key written another way would be
    // reported as missing from the file. The group captures the name without its quotes.
    const std::regex keyPattern("<Error Key=\"([^\"]+)\"");
    // Each search starts one character past the last opening tag, or it would find the same
    // package again without end. If there is no package at all, the body does not run, and the
    // last loop of the test reports the whole table.
    for (std::string::size_type open = content.find(packageOpen); std::string::npos != open;
         open = content.find(packageOpen, open + 1))
    {
        const std::string::size_type idStart = open + packageOpen.size();
        // The position of the bracket that ends the opening tag, not of the first character of the
        // body. The cut below therefore adds 1.
        const std::string::size_type bodyStart = content.find('>', idStart);
        const std::string::size_type bodyEnd = content.find(packageClose, idStart);
        // Both positions are checked before the cut. An npos in bodyStart plus 1 would wrap round
        // to 0, and the body would then begin at the start of the file.
        ASSERT_NE(std::string::npos, bodyStart);
        ASSERT_NE(std::string::npos, bodyEnd);
        // The text from idStart on begins with the digits of the ID, and stoi stops at the quote
        // after them. An ID that does not begin with a number makes stoi throw, which fails the
        // test.
        const vireo_int32 component = std::stoi(content.substr(idStart));
        // The second argument is a length, not an end position. With bodyStart 20 and bodyEnd 50
        // the cut begins at 21 and is 29 characters long, so it ends at 49, just before the
        // closing tag.
        const std::string body = content.substr(bodyStart + 1, bodyEnd - bodyStart - 1);
        // The iterator keeps references into body and the pattern, so both must be named objects
        // that outlive the loop. A temporary string would be gone after the first step. The
        // default-constructed iterator named end marks that there are no more matches.
        for (std::sregex_iterator key(body.begin(), body.end(), keyPattern), end; key != end; ++key)
        {
            // Fails when the same key stands twice in one package, and also when two packages with
            // the same ID both hold it. The same name under two different IDs is allowed.
            EXPECT_TRUE(inFile.insert(std::make_pair(component, (*key)[1].str())).second)
                << "duplicate key " << (*key)[1].str();
        }
    }

    std::set<std::pair<vireo_int32, std::string>> inTable;
    for (const KeyRow& row : KEY_ROWS)
    {
        // A row entered twice would mostly show in the first test too, as a repeated native code.
        // For a key listed in SHARED_CODES it would not, since those rows skip the insertion of
        // their code, so it is caught here.
        EXPECT_TRUE(inTable.insert(std::make_pair(row.m_component, std::string(row.m_key))).second)
            << "duplicate table row " << row.m_key;
    }
    // A set holds an entry at most once, so the count is 1 or 0, and 0 means that the file has a
    // message the first test never renders.
    for (const auto& entry : inFile)
    {
        EXPECT_EQ(1u, inTable.count(entry)) << "file key missing from the table: " << entry.first
                                            << " " << entry.second;
    }
    // The other direction: a row whose message is not in the file. A key that stands under the
    // wrong package is reported by both loops, once with the file's component number and once with
    // the table's, which tells it from a key that is simply missing.
    for (const auto& entry : inTable)
    {
        EXPECT_EQ(1u, inFile.count(entry)) << "table key missing from the file: " << entry.first
                                           << " " << entry.second;
    }
}
