# Tests that run in a process of their own, one line each.

# Wide string: process-wide encodings that never reset, and the locale class
# of case folding that is decided once per process.
vireo_isolated_test(vireo_wstring_before_init Support/isolated/vireo_wstringBeforeInitTest.cpp
                    ENV LC_ALL=C.UTF-8)
vireo_isolated_test(vireo_wstring_app_encoding_latin1
                    Support/isolated/vireo_wstringAppEncodingLatin1Test.cpp
                    ENV VIREO_APP_ANSI_ENCODING=latin1)
vireo_isolated_test(vireo_wstring_app_encoding_utf16
                    Support/isolated/vireo_wstringAppEncodingUtf16Test.cpp
                    ENV VIREO_APP_ANSI_ENCODING=UTF-16)
vireo_isolated_test(vireo_wstring_app_encoding_invalid
                    Support/isolated/vireo_wstringAppEncodingInvalidTest.cpp
                    ENV VIREO_APP_ANSI_ENCODING=nonsense)
vireo_isolated_test(vireo_wstring_turkic_fold Support/isolated/vireo_wstringTurkicFoldTest.cpp
                    ENV LC_ALL=tr_TR.UTF-8)
vireo_isolated_test(vireo_wstring_default_fold Support/isolated/vireo_wstringDefaultFoldTest.cpp
                    ENV LC_ALL=en_US.UTF-8)

# A test whose files are named relative to the working directory before its
# main runs, in a fresh working directory of its own (the test programs'
# folder is every test's):
#   vireo_in_own_folder_test(<name> <program target> [ENV VAR=value ...])
set(VIREO_IN_OWN_FOLDER ${CMAKE_CURRENT_SOURCE_DIR}/support/in-own-folder)
set(VIREO_SIDE_BY_SIDE ${CMAKE_CURRENT_SOURCE_DIR}/support/side-by-side)
function(vireo_in_own_folder_test name program)
  cmake_parse_arguments(ARG "" "" "ENV" ${ARGN})
  add_test(NAME ${name} COMMAND ${VIREO_IN_OWN_FOLDER} ${CMAKE_CROSSCOMPILING_EMULATOR}
           $<TARGET_FILE:${program}> --gtest_brief=1)
  if(ARG_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENV}")
  endif()
endfunction()

# The process trace reads "TR4CE" while the library is loaded: one process per
# setting (the case without ENV expects the variable unset); the trace files
# the settings name are relative.
vireo_isolated_test(trace_setting_level3 qix-tools/isolated/TraceSettingAtLoadTest.cpp
                    ENV TR4CE=3)
vireo_in_own_folder_test(trace_setting_flush_thread_file ${VIREO_ISOLATED_TARGET} ENV TR4CE=2ft:drv)
vireo_in_own_folder_test(trace_setting_log_file ${VIREO_ISOLATED_TARGET} ENV TR4CE=2:drv.LOG)
vireo_isolated_test(trace_setting_lock_stderr qix-tools/isolated/TraceSettingAtLoadTest.cpp
                    ENV TR4CE=1l)
vireo_isolated_test(trace_setting_unset qix-tools/isolated/TraceSettingAtLoadTest.cpp)
# Four processes of one setting at once write trace files of one name.
add_test(NAME trace_setting_files_side_by_side
         COMMAND ${VIREO_SIDE_BY_SIDE} 4 ${VIREO_IN_OWN_FOLDER} ${CMAKE_CROSSCOMPILING_EMULATOR}
                 $<TARGET_FILE:${VIREO_ISOLATED_TARGET}> --gtest_brief=1)
set_tests_properties(trace_setting_files_side_by_side PROPERTIES ENVIRONMENT TR4CE=2ft:drv)
# The program provides "Vireo_GetStepKey"; it must export its symbols for the
# process-wide lookup to find it.
vireo_isolated_test(step_hook_enabled Support/Step/isolated/StepHookEnabledTest.cpp)
set_target_properties(${VIREO_ISOLATED_TARGET} PROPERTIES ENABLE_EXPORTS ON)
# The wide-string decoding table again, with the platform up for the whole run.
vireo_isolated_test(vireo_wstring_platform_route Support/isolated/vireo_wstringPlatformRouteTest.cpp)
# The first-party library's routines that read or change the environment:
# program arguments that set variables, and the temporary directory of file
# mappings.
vireo_isolated_test(qix_tools_environment qix-tools/isolated/EnvironmentTest.cpp)
# SIGPIPE suppression installs a signal handler and changes the signal mask.
vireo_isolated_test(sigpipe_suppression qix-tools/isolated/SigPipeSuppressionTest.cpp)
# Type metadata: the process-wide type utilities, installed once and never
# removed.
vireo_isolated_test(sql_type_metadata_factory_singleton
                    Support/TypedDataWrapper/isolated/SqlTypeMetadataFactorySingletonTest.cpp)
# Log-and-trace routing: the trace output is chosen once per process, so the
# matrix writes its trace file in a process of its own.
vireo_isolated_test(log_routing Support/Exceptions/isolated/LogRoutingTest.cpp)
# A non-ASCII log path: the binary file and the file-system utilities narrow
# paths with two different encodings, which agree only when both are UTF-8.
vireo_isolated_test(non_ascii_log_path Support/Files/isolated/NonAsciiLogPathTest.cpp
                    ENV VIREO_APP_ANSI_ENCODING=UTF-8 LC_ALL=C.UTF-8)

# Threads, the thread pool and safe regular expressions: ICU's allocator is
# replaced for the whole process to make its allocations fail on demand.
vireo_isolated_test(safe_regex_out_of_memory
                    Support/PlatformAbstraction/isolated/SafeRegexOutOfMemoryTest.cpp)
# Settings search path and precedence: HOME, the working directory, the file
# variable and a file in /etc/ are changed for the whole process.
vireo_isolated_test(settings_search
                    Support/PlatformAbstraction/isolated/VireoSettingReaderSearchTest.cpp)

# ODBC escape rewriting with the process trace at level 4, which is switched
# on for the whole process.
vireo_isolated_test(odbc_escaper_trace Support/isolated/ODBCEscaperTraceTest.cpp)
# The encoding getters: the application-encoding variable is changed for the
# whole process.
vireo_isolated_test(settings_encodings
                    Support/PlatformAbstraction/isolated/VireoSettingReaderEncodingTest.cpp)
# The flag set by the exported SQLDriverLoad is never cleared.
vireo_isolated_test(sql_driver_load ODBC/CInterface/isolated/SQLDriverLoadTest.cpp)
# Shared start-up and teardown: the platform, the settings, the driver and the
# thread pool of the whole process.
vireo_isolated_test(shared_singleton_manager RUR/isolated/SharedSingletonManagerTest.cpp)
# A start-up after a setting was read past the teardown.
add_test(NAME shared_singleton_manager_read_after_teardown COMMAND ${VIREO_ISOLATED_TARGET}
         --gtest_brief=1 --gtest_filter=*.WithoutAnInstalledDriverTheRestStillGoes:*.SettingsFileSectionAndStepHookByDriverType)
# Driver-manager detection in child processes, with stand-in manager
# libraries beside the test program (one marker symbol each).
vireo_isolated_test(dm_characteristics_process
                    Support/PlatformAbstraction/isolated/DMCharacteristicsProcessTest.cpp)
foreach(standin unixodbc:fakeodbc vireodm:fakevireodm dddm:fakedddm dddm_null:fakedddmnull
                symtab:fakesymtab)
  string(REPLACE ":" ";" standin "${standin}")
  list(GET standin 0 marker)
  list(GET standin 1 name)
  string(TOUPPER "FAKE_DM_${marker}" marker)
  add_library(${name} SHARED
              ${CMAKE_CURRENT_SOURCE_DIR}/Support/PlatformAbstraction/isolated/standins/FakeDriverManager.c)
  target_compile_definitions(${name} PRIVATE ${marker})
  target_compile_options(${name} PRIVATE -fno-optimize-sibling-calls)
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                        UNITY_BUILD OFF)
  add_dependencies(${VIREO_ISOLATED_TARGET} ${name})
endforeach()
set_target_properties(fakeodbc PROPERTIES SUFFIX ".so.9")
# SQL values and application buffers: the converter factory, the C type
# utilities and the C metadata factory are process-wide instances.
vireo_isolated_test(sql_value_convert Support/TypedDataWrapper/isolated/SqlValueConvertTest.cpp)
# Each test once more after all of them.
add_test(NAME sql_value_convert_twice COMMAND ${VIREO_ISOLATED_TARGET} --gtest_brief=1 --gtest_repeat=2)
# Interval text rooms: the program replaces operator new[] to see the largest
# array a conversion asks for.
vireo_isolated_test(interval_text_allocation
                    Support/TypedDataWrapper/isolated/IntervalTextAllocationTest.cpp)
# The diagnostic manager's trace lines: the trace output is chosen once per
# process.
vireo_isolated_test(diag_manager_trace ODBC/ODBCDiagnostics/isolated/DiagManagerTraceTest.cpp)
# The run-time OpenSSL loader: its wrapper is one per process and the static
# locks it hands to an old library live until unload. No 1.1, 1.0.x or FIPS
# library is installable here: small stand-in libraries report the versions
# at the edges of the accepted window (name:version:getter:defines).
vireo_isolated_test(openssl_wrapper Support/PlatformAbstraction/isolated/OpenSslWrapperTest.cpp)
foreach(stub v31:0x30100000:1:STUB_HAS_30 v30:0x300000F0:1:STUB_HAS_30 v11:0x10100000:1:
             v100:0x100FFFFF:2:STUB_OLD_SETUP,STUB_LOCKING v100_nosetup:0x100FFFFF:2:STUB_LOCKING
             v097:0x00907FFF:2: nogetter:0:0:)
  string(REPLACE ":" ";" stub "${stub}")
  list(GET stub 0 name)
  list(GET stub 1 version)
  list(GET stub 2 getter)
  list(GET stub 3 defines)
  string(REPLACE "," ";" defines "${defines}")
  add_library(openssl_stub_${name} MODULE
              Support/PlatformAbstraction/isolated/OpenSslStubLibrary.c)
  target_compile_definitions(openssl_stub_${name} PRIVATE STUB_VERSION=${version}UL
                             STUB_GETTER=${getter} ${defines})
  set_target_properties(openssl_stub_${name} PROPERTIES
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/openssl-stubs
                        PREFIX "lib" OUTPUT_NAME "crypto_${name}")
  add_dependencies(${VIREO_ISOLATED_TARGET} openssl_stub_${name})
endforeach()

# Shared start-up: the test program supplies the driver factory and exports
# the step hook's host function, to see whether a start-up looks it up.
set_target_properties(isolated_RUR_isolated_SharedSingletonManagerTest PROPERTIES
                      ENABLE_EXPORTS ON)
# The step hook: "STEP" is read from the process environment.
vireo_isolated_test(step_create Support/Step/isolated/step_createTest.cpp)
# Signal dispositions are process-wide; the translation libraries are built
# beside the test program.
vireo_isolated_test(signals_and_translation
                    Support/PlatformAbstraction/isolated/SqlTranslationAndSignalTest.cpp)
foreach(stub full one:STUB_ONE_ENTRY)
  string(REPLACE ":" ";" stub "${stub}")
  list(GET stub 0 name)
  add_library(translation_${name} MODULE
              Support/PlatformAbstraction/isolated/TranslationStubLibrary.c)
  list(LENGTH stub fields)
  if(fields GREATER 1)
    list(GET stub 1 define)
    target_compile_definitions(translation_${name} PRIVATE ${define})
  endif()
  set_target_properties(translation_${name} PROPERTIES PREFIX "lib")
  add_dependencies(${VIREO_ISOLATED_TARGET} translation_${name})
endforeach()
# The GSS-API loader: stand-in libraries found first through LD_LIBRARY_PATH,
# the first candidate name lacking an entry point.
vireo_isolated_test(gssapi_wrapper Support/PlatformAbstraction/isolated/GSSAPIWrapperTest.cpp
                    ENV LD_LIBRARY_PATH=${CMAKE_CURRENT_BINARY_DIR}/gssapi-fakes)
# The stand-ins would also be found for libcurl's own dependency on the real
# library, so the program must not need libcurl: it links the static library,
# of which it takes no unit that calls libcurl (the shared one needs libcurl).
target_link_options(${VIREO_ISOLATED_TARGET} PRIVATE -Wl,--as-needed)
set_target_properties(${VIREO_ISOLATED_TARGET} PROPERTIES VIREO_STATIC_LIBRARY ON)
foreach(fake full:libgssapi_krb5.so.2:FAKE_NAME="full"
             incomplete:libgssapi_krb5.so.2.2:FAKE_NAME="incomplete",FAKE_NO_INQUIRE_CONTEXT)
  string(REPLACE ":" ";" fake "${fake}")
  list(GET fake 0 name)
  list(GET fake 1 file)
  list(GET fake 2 defines)
  string(REPLACE "," ";" defines "${defines}")
  add_library(gssapi_fake_${name} MODULE
              Support/PlatformAbstraction/isolated/FakeGssapiLibrary.c)
  target_compile_definitions(gssapi_fake_${name} PRIVATE ${defines})
  set_target_properties(gssapi_fake_${name} PROPERTIES
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/gssapi-fakes
                        PREFIX "" SUFFIX "" OUTPUT_NAME "${file}")
  add_dependencies(${VIREO_ISOLATED_TARGET} gssapi_fake_${name})
endforeach()

# Kerberos credentials and security contexts over the scripted stand-in
# GSS-API library of the loader's test (found through LD_LIBRARY_PATH); the
# program must not need libcurl, whose own dependency would meet the stand-in.
vireo_isolated_test(kerberos Support/Security/isolated/KerberosTest.cpp
                    ENV LD_LIBRARY_PATH=${CMAKE_CURRENT_BINARY_DIR}/gssapi-fakes)
target_link_options(${VIREO_ISOLATED_TARGET} PRIVATE -Wl,--as-needed)
set_target_properties(${VIREO_ISOLATED_TARGET} PROPERTIES VIREO_STATIC_LIBRARY ON)
add_dependencies(${VIREO_ISOLATED_TARGET} gssapi_fake_full gssapi_fake_incomplete)

# The memory budget's configuration: the memory strategy, the installed
# driver, the swap-disk budget and the token generator are process-wide.
vireo_isolated_test(memory_manager_config RUR/isolated/MemoryManagerConfigTest.cpp)
# The ODBC driver object over the test double of a concrete driver: each
# start-up installs process-wide singletons and conversion flags.
vireo_isolated_test(odbc_driver_lifecycle ODBC/Driver/isolated/DriverLifecycleTest.cpp)
vireo_isolated_test(odbc_environment_handle ODBC/Environment/isolated/EnvironmentHandleTest.cpp)
# The swap-file encryption flag of an installed driver never resets.
vireo_isolated_test(rur_driver_singleton RUR/isolated/RURDriverSingletonTest.cpp)

# The entry layer: the dispatcher over a driver whose RUR driver reports
# function events (the program supplies that driver's factory), and the
# process-wide driver state in child processes. The exported-symbol check and
# one child load the test driver library, which links the whole library with
# the shared driver double and exports only the ODBC functions.
vireo_isolated_test(odbc_do_task ODBC/CInterface/isolated/DoTaskTest.cpp)
# The exceptions on every road as the process's first use of the pool, and the
# trace wait in four processes at once.
add_test(NAME odbc_do_task_first_pool_use COMMAND ${VIREO_ISOLATED_TARGET} --gtest_brief=1
         --gtest_filter=DoTaskTest.ExceptionsBecomeTheHandlesOneRecordOnEveryRoad)
add_test(NAME odbc_do_task_trace_side_by_side
         COMMAND ${VIREO_SIDE_BY_SIDE} 4 ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${VIREO_ISOLATED_TARGET}>
                 --gtest_brief=1 --gtest_filter=DoTaskTest.WaitingSynchronousCallTracesItsWait --gtest_repeat=50)
vireo_isolated_test(odbc_driver_state ODBC/CInterface/isolated/DriverStateTest.cpp)
include(${CMAKE_SOURCE_DIR}/cmake/OdbcExports.cmake)
add_library(vireo_odbc_test_driver SHARED
            support/TestDriver/TestRURDriver.cpp support/TestDriver/TestRURDriverFactory.cpp)
target_include_directories(vireo_odbc_test_driver PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vireo_odbc_test_driver PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vireo>")
vireo_odbc_exports(vireo_odbc_test_driver)
set_target_properties(vireo_odbc_test_driver PROPERTIES
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} UNITY_BUILD OFF)
vireo_isolated_test(odbc_exported_library ODBC/CInterface/isolated/ExportedLibraryTest.cpp)
add_dependencies(${VIREO_ISOLATED_TARGET} vireo_odbc_test_driver)

# Driver support: the product information, the driver ini variable and the
# driver-wide configurations are process-wide and loaded once; the product
# program also runs under a Turkish locale, which switches the settings key
# comparison.
vireo_isolated_test(ds_product_helper DriverSupport/isolated/DSProductHelperTest.cpp
                    ENV LC_ALL=en_US.UTF-8)
vireo_isolated_test(ds_product_helper_turkish DriverSupport/isolated/DSProductHelperTest.cpp
                    ENV LC_ALL=tr_TR.UTF-8)
# Runs of the program at once, as under ctest -j: the ini file each writes
# beside the library (the folder of every test program) is named after its
# own process.
add_test(NAME ds_product_helper_side_by_side
         COMMAND ${VIREO_SIDE_BY_SIDE} 4 ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${VIREO_ISOLATED_TARGET}>
                 --gtest_brief=1 --gtest_repeat=50
                 --gtest_filter=DSProductHelperTest.IniFileBesideTheLibrarySetsOnlyAnUnsetVariable)
set_tests_properties(ds_product_helper_side_by_side PROPERTIES ENVIRONMENT LC_ALL=en_US.UTF-8)
# The setting readers over one fixture driver ini file, loaded once (its keys
# hold a capital I, which a Turkish locale would fold otherwise).
vireo_isolated_test(ds_setting_readers DriverSupport/isolated/DSSettingReadersTest.cpp
                    ENV LC_ALL=en_US.UTF-8)
# The layer's message file, where the test programs' driver location (their
# own folder) makes the message source look for it.
configure_file(${CMAKE_SOURCE_DIR}/DriverSupport/ErrorMessages/en-US/DSMessages.xml
               ${CMAKE_CURRENT_BINARY_DIR}/en-US/DSMessages.xml COPYONLY)
# The masked settings dump under an English and a Turkish process locale.
vireo_isolated_test(ds_settings_dump DriverSupport/isolated/DSSettingsDumpTest.cpp
                    ENV LC_ALL=en_US.UTF-8)
vireo_isolated_test(ds_settings_dump_turkish DriverSupport/isolated/DSSettingsDumpTest.cpp
                    ENV LC_ALL=tr_TR.UTF-8)
# Connection handles: each start-up of the driver installs the process-wide
# connection states and handle maps.
vireo_isolated_test(odbc_connection_states ODBC/Connection/isolated/ConnectionStateTest.cpp)
vireo_isolated_test(odbc_connection_transactions
                    ODBC/Connection/isolated/ConnectionTransactionTest.cpp)
# SQLEndTran with nothing to end beside other threads' calls, through the
# exports; a program small enough to run under the thread sanitizer too.
vireo_isolated_test(odbc_lock_free_end ODBC/Connection/isolated/LockFreeEndTest.cpp)
vireo_isolated_test(odbc_connection_exports ODBC/Connection/isolated/ConnectionExportTest.cpp)
# The program provides "Vireo_GetStepKey" for the step points of the
# connection lock.
vireo_isolated_test(odbc_connection_steps ODBC/Connection/isolated/ConnectionStepTest.cpp)
set_target_properties(${VIREO_ISOLATED_TARGET} PROPERTIES ENABLE_EXPORTS ON)
# The message file of the front end, the data-store interface and the support
# layer, beside the test programs like the driver-support layer's file.
configure_file(${CMAKE_SOURCE_DIR}/ODBC/ErrorMessages/en-US/ODBCMessages.xml
               ${CMAKE_CURRENT_BINARY_DIR}/en-US/ODBCMessages.xml COPYONLY)

# Proxy from the environment: "HTTP_PROXY" is set and unset for the whole
# process, row by row.
vireo_isolated_test(ds_proxy_environment DriverSupport/isolated/ProxyEnvironmentTest.cpp)
# Text across the export boundary, once per driver-manager encoding (fixed at
# start-up), with a UTF-8 application encoding.
foreach(encoding UTF-16 UTF-32 UTF-8)
  string(REPLACE "-" "" suffix "${encoding}")
  vireo_isolated_test(odbc_text_marshalling_${suffix}
                      ODBC/CInterface/isolated/TextMarshallingTest.cpp
                      ENV DRIVERMANAGERENCODING=${encoding})
endforeach()
# Preparation, execution, cancellation and fetch over recording doubles, with
# the process-wide thread pool and driver state.
vireo_isolated_test(odbc_statement_exports ODBC/CInterface/isolated/StatementExportsTest.cpp)
# Releases of statements and connections racing calls on the same handles,
# with validated handles, over the started driver.
vireo_isolated_test(odbc_handle_release_race ODBC/CInterface/isolated/HandleReleaseRaceTest.cpp)
# The handle call gate alone: its state is process-wide.
vireo_isolated_test(odbc_handle_call_gate ODBC/Driver/isolated/HandleCallGateTest.cpp)
# Statement attributes over statements of a started driver, which installs
# process-wide singletons; handle validation and the semantics object are
# chosen at each start-up.
vireo_isolated_test(odbc_statement_attributes
                    ODBC/Attributes/isolated/StatementAttributesTest.cpp)
# Connecting: the installer-library reader over a fake installer library
# (scripted answers and a counting cache hook) built beside the test programs,
# where the test looks for it; the connect paths over the test double, with
# DSN entries read through the real installer library from odbc.ini files the
# program writes.
add_library(vireo_fake_odbcinst SHARED support/FakeOdbcInst/FakeOdbcInst.cpp)
set_target_properties(vireo_fake_odbcinst PROPERTIES
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} UNITY_BUILD OFF)
vireo_isolated_test(odbc_ini_reader ODBC/Connection/isolated/ODBCIniReaderTest.cpp
                    ENV GTEST_FILTER=-ODBCIniReaderTest.AnInstallerInTheProcessIsUsedBeforeAnyName)
# Each test once more after all of them; the installer made global in the
# process meets no other test.
add_test(NAME odbc_ini_reader_twice COMMAND ${VIREO_ISOLATED_TARGET} --gtest_brief=1 --gtest_repeat=2
         --gtest_filter=-ODBCIniReaderTest.AnInstallerInTheProcessIsUsedBeforeAnyName)
add_test(NAME odbc_ini_reader_installer_in_the_process COMMAND ${VIREO_ISOLATED_TARGET} --gtest_brief=1
         --gtest_filter=ODBCIniReaderTest.AnInstallerInTheProcessIsUsedBeforeAnyName)
add_dependencies(${VIREO_ISOLATED_TARGET} vireo_fake_odbcinst)
vireo_isolated_test(odbc_connect ODBC/Connection/isolated/ConnectTest.cpp)
# Bulk conversion of character data into C intervals: the program replaces
# operator new to count, and fail on demand, the creation of interval-literal
# parsers.
vireo_isolated_test(rur_bulk_interval_parser RUR/isolated/RURBulkIntervalParserTest.cpp)

# The attribute, information and descriptor exports through the whole entry
# layer: the first environment allocation makes the process-wide driver.
vireo_isolated_test(odbc_information_exports ODBC/CInterface/isolated/InformationExportsTest.cpp)
# Result delivery: the cursor and output-converter fixtures build statements,
# whose attributes need a started driver and its process-wide singletons.
vireo_isolated_test(odbc_cursor ODBC/Cursor/isolated/CursorTest.cpp)
vireo_isolated_test(odbc_forward_only_cursor ODBC/Cursor/isolated/ForwardOnlyCursorTest.cpp)
vireo_isolated_test(odbc_output_data_converters
                    ODBC/DataProcessing/isolated/OutputDataConvertersTest.cpp)

# Explicit descriptors of a connected connection through the real unixODBC
# driver manager: a C program linked with the manager loads the test driver
# library, which it registers in an odbcinst.ini of a temporary folder.
find_library(VIREO_UNIXODBC_LIBRARY odbc REQUIRED)
add_executable(descriptors_through_driver_manager
               ODBC/Descriptor/isolated/DescriptorsThroughDriverManager.c)
target_link_libraries(descriptors_through_driver_manager PRIVATE ${VIREO_UNIXODBC_LIBRARY}
                      ${CMAKE_DL_LIBS})
set_target_properties(descriptors_through_driver_manager PROPERTIES UNITY_BUILD OFF)
add_dependencies(descriptors_through_driver_manager vireo_odbc_test_driver)
add_test(NAME odbc_descriptors_through_driver_manager
         COMMAND descriptors_through_driver_manager $<TARGET_FILE:vireo_odbc_test_driver>)
# Catalog function exports: the driver state, the thread pool and the
# connection's log are process-wide; the wide texts under each driver-manager
# encoding.
vireo_isolated_test(odbc_catalog_exports ODBC/CInterface/isolated/CatalogExportsTest.cpp)
# Credentials (issue 46): the layer's message file beside the test programs,
# where the message source looks for it; the profile and HTTP-client tests
# talk to the service emulator.
configure_file(${CMAKE_SOURCE_DIR}/DriverIamSupport/ErrorMessages/en-US/DSIamMessages.xml
               ${CMAKE_CURRENT_BINARY_DIR}/en-US/DSIamMessages.xml COPYONLY)
target_link_libraries(DriverIamSupport_tests PRIVATE vireo_test_support)
# Statements and query execution: statements, their descriptors and the
# driver's handle maps are process-wide.
vireo_isolated_test(odbc_statement ODBC/Statement/isolated/StatementTest.cpp)
# The program provides "Vireo_GetStepKey" for the statements' step points.
vireo_isolated_test(odbc_statement_steps ODBC/Statement/isolated/StatementStepTest.cpp)
set_target_properties(${VIREO_ISOLATED_TARGET} PROPERTIES ENABLE_EXPORTS ON)

# Result description, parameter and diagnostic exports: the diagnostic
# exports under each driver-manager encoding, over the started driver (its
# handle maps and log are process-wide); the parameter exports with the
# process-wide thread pool running an asynchronous execution.
foreach(encoding UTF-16 UTF-32 UTF-8)
  string(REPLACE "-" "" suffix "${encoding}")
  vireo_isolated_test(odbc_diagnostic_exports_${suffix}
                      ODBC/CInterface/isolated/DiagnosticExportsTest.cpp
                      ENV DRIVERMANAGERENCODING=${encoding})
endforeach()
vireo_isolated_test(odbc_parameter_exports ODBC/CInterface/isolated/ParameterExportsTest.cpp)
vireo_isolated_test(odbc_catalog_exports_UTF32 ODBC/CInterface/isolated/CatalogExportsTest.cpp
                    ENV DRIVERMANAGERENCODING=UTF-32)
vireo_isolated_test(odbc_catalog_exports_UTF8 ODBC/CInterface/isolated/CatalogExportsTest.cpp
                    ENV DRIVERMANAGERENCODING=UTF-8)
# Driver-support TLS settings: the minimum TLS version is lower-cased under the
# process's default locale, here a Turkish one.
vireo_isolated_test(ds_min_tls_turkish DriverSupport/isolated/DSMinTlsTurkishTest.cpp
                    ENV LC_ALL=tr_TR.UTF-8)

# The Vozoro driver. Its tests talk to the service emulator; its message file
# lies beside the test programs, where their driver location points.
target_link_libraries(Vozoro_tests PRIVATE vireo_test_support)
configure_file(${CMAKE_SOURCE_DIR}/Vozoro/ErrorMessages/en-US/TQMessages.xml
               ${CMAKE_CURRENT_BINARY_DIR}/en-US/TQMessages.xml COPYONLY)
# The SDK's start-up count and its log bridge are process-wide.
vireo_isolated_test(vozoro_sdk_lifecycle Vozoro/isolated/SdkLifecycleTest.cpp)
# Each test once more after all of them, the log bridge's among them.
add_test(NAME vozoro_sdk_lifecycle_twice COMMAND ${VIREO_ISOLATED_TARGET} --gtest_brief=1 --gtest_repeat=2)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_support)
# An emulator ends with the program that started it, however it ends: the
# test kills, aborts and crashes programs holding one, and the acceptance
# suite's runner, and makes itself the reaper of their orphans.
vireo_isolated_test(emulator_lifetime Aws/isolated/EmulatorLifetimeTest.cpp
                    ENV VIREO_ACCEPT_RUNNER=${CMAKE_CURRENT_SOURCE_DIR}/acceptance/run-client
                        VIREO_BUILD_DIR=${CMAKE_BINARY_DIR})
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_support)
# A load-aware bound counts the waits for a core of threads that ended and of
# a process the program started, and a wait that never ends still fails: on
# one core beside a busy loop, which affinity it sets for itself.
vireo_isolated_test(bound_timer Aws/isolated/BoundTimerTest.cpp)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_support)
# A driver library with the product's own factory, loaded by unixODBC from a
# program beside it that links nothing of the library; once under a Turkish
# locale, where key case folding differs.
add_library(vireo_tessera_test_driver SHARED ${VIREO_DRIVER_FACTORY})
vireo_loadable_driver(vireo_tessera_test_driver)
set_target_properties(vireo_tessera_test_driver PROPERTIES
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} UNITY_BUILD OFF)
add_executable(vozoro_unixodbc_test Vozoro/isolated/UnixOdbcConnectTest.cpp)
target_link_libraries(vozoro_unixodbc_test PRIVATE vireo_test_support GTest::gtest_main odbc)
target_include_directories(vozoro_unixodbc_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(vozoro_unixodbc_test PRIVATE
  VIREO_TESSERA_DRIVER="$<TARGET_FILE_NAME:vireo_tessera_test_driver>")
add_dependencies(vozoro_unixodbc_test vireo_tessera_test_driver)
# The first connection of a process, alone in one.
foreach(locale en_US tr_TR)
  add_test(NAME vozoro_unixodbc_${locale} COMMAND vozoro_unixodbc_test --gtest_brief=1
           --gtest_filter=-UnixOdbcConnectTest.TheFirstConnectionOfTheProcessLogsUnderNumberZero)
  set_tests_properties(vozoro_unixodbc_${locale} PROPERTIES ENVIRONMENT "LC_ALL=${locale}.UTF-8")
endforeach()
add_test(NAME vozoro_unixodbc_first_connection COMMAND vozoro_unixodbc_test --gtest_brief=1
         --gtest_filter=UnixOdbcConnectTest.TheFirstConnectionOfTheProcessLogsUnderNumberZero)
set_tests_properties(vozoro_unixodbc_first_connection PROPERTIES ENVIRONMENT "LC_ALL=en_US.UTF-8")
# The other tests once more after all of them.
add_test(NAME vozoro_unixodbc_twice COMMAND vozoro_unixodbc_test --gtest_brief=1 --gtest_repeat=2
         --gtest_filter=-UnixOdbcConnectTest.TheFirstConnectionOfTheProcessLogsUnderNumberZero)
set_tests_properties(vozoro_unixodbc_twice PROPERTIES ENVIRONMENT "LC_ALL=en_US.UTF-8")

# Catalog functions (issue 67): the argument checks and the null-catalog
# filter over statements of a started driver, whose handle maps and
# semantics are process-wide.
vireo_isolated_test(odbc_catalog_function_checks
                    ODBC/CatalogFunctions/isolated/CatalogFunctionChecksTest.cpp)
# Vozoro catalog column sizes: they switch the process-wide application
# character encoding.
vireo_isolated_test(vozoro_metadata_sizes Vozoro/isolated/TQMetadataSizeTest.cpp)
# The product's driver factory, compiled against a stand-in driver whose header
# is found before the real one: the product information it sets is process-wide.
vireo_isolated_test(vozoro_driver_factory Vozoro/isolated/DriverFactoryTest.cpp
                    ENV GTEST_FILTER=DriverFactoryTest.MakesTheDriverWithTheProcessIdAsInstance)
add_test(NAME vozoro_driver_factory_refusal COMMAND ${VIREO_ISOLATED_TARGET} --gtest_brief=1
         --gtest_filter=DriverFactoryTest.ARefusingDriverPassesItsErrorAfterTheProductInformationIsSet)
target_sources(${VIREO_ISOLATED_TARGET} PRIVATE ${VIREO_DRIVER_FACTORY})
target_include_directories(${VIREO_ISOLATED_TARGET} BEFORE PRIVATE
                           ${CMAKE_CURRENT_SOURCE_DIR}/Vozoro/isolated/FactoryStandIn)
# The stand-in takes the real driver's name: the program links the static
# library, of which it takes no unit of the real driver (the shared one holds
# it, and the two classes of one name would break the one-definition rule).
set_target_properties(${VIREO_ISOLATED_TARGET} PROPERTIES VIREO_STATIC_LIBRARY ON)
# The driver-wide ini file the factory names, read by the driver library that
# unixODBC loads: once with the variable naming it, once without; each in its
# own process, since the driver reads the ini once.
add_executable(vozoro_driver_ini_test Vozoro/isolated/DriverIniTest.cpp)
target_link_libraries(vozoro_driver_ini_test PRIVATE vireo_test_support GTest::gtest_main odbc)
target_compile_definitions(vozoro_driver_ini_test PRIVATE
  VIREO_TESSERA_DRIVER="$<TARGET_FILE_NAME:vireo_tessera_test_driver>")
add_dependencies(vozoro_driver_ini_test vireo_tessera_test_driver)
add_test(NAME vozoro_driver_ini_named COMMAND vozoro_driver_ini_test --gtest_brief=1
         --gtest_filter=DriverIniTest.TheVariableNamesTheIniWhoseLogSettingsTheDriverFollows)
add_test(NAME vozoro_driver_ini_unnamed COMMAND vozoro_driver_ini_test --gtest_brief=1
         --gtest_filter=DriverIniTest.WithoutTheVariableTheIniIsNotRead)
foreach(key Strategy MemoryLimit Threshold SwapDiskLimit LogFileSize LogFileCount EncryptSwapFile LogLevel7
            LogLevelMinus1 LogLevelVerbose)
  add_test(NAME vozoro_driver_ini_refused_${key} COMMAND vozoro_driver_ini_test --gtest_brief=1
           --gtest_filter=Keys/DriverIniRefusalTest.AValueOutOfWhatItTakesFailsEveryConnectNamingTheFile/${key})
endforeach()
# Statement states: the states over a statement of a started driver, with
# query execution scripted behind the states' process-wide query seam.
vireo_isolated_test(odbc_statement_states ODBC/Statement/isolated/StatementStatesTest.cpp)
vireo_isolated_test(odbc_statement_frame ODBC/Statement/isolated/StatementFrameTest.cpp)
# Issue 51: the redirect listener refuses a listening descriptor that select's
# read set cannot hold; the test fills the process's descriptor table.
vireo_isolated_test(webserver_descriptor DriverIamSupport/isolated/WEBServerDescriptorTest.cpp)
# Query execution: the query managers and the query executor over statements
# of a started driver (process-wide driver and data-store singletons).
vireo_isolated_test(odbc_query_manager ODBC/QueryManager/isolated/QueryManagerTest.cpp)
vireo_isolated_test(odbc_query_executor ODBC/QueryManager/isolated/QueryExecutorTest.cpp)

# A program that loads the product driver library through unixODBC and talks
# to the emulator; its test is vozoro_unixodbc_<name>.
function(vireo_unixodbc_emulator_test name source)
  add_executable(vozoro_unixodbc_${name}_test ${source})
  target_link_libraries(vozoro_unixodbc_${name}_test PRIVATE vireo_test_support GTest::gtest_main odbc)
  target_include_directories(vozoro_unixodbc_${name}_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(vozoro_unixodbc_${name}_test PRIVATE
    VIREO_TESSERA_DRIVER="$<TARGET_FILE_NAME:vireo_tessera_test_driver>")
  add_dependencies(vozoro_unixodbc_${name}_test vireo_tessera_test_driver)
  vireo_test_pch_sources(vozoro_unixodbc_${name}_test)
  add_test(NAME vozoro_unixodbc_${name} COMMAND vozoro_unixodbc_${name}_test --gtest_brief=1)
endfunction()
# The same source through iODBC, linked in place of unixODBC (whose headers
# give the types); the source sees VIREO_TEST_IODBC.
function(vireo_iodbc_emulator_test name source)
  add_executable(vozoro_iodbc_${name}_test ${source})
  target_link_libraries(vozoro_iodbc_${name}_test PRIVATE vireo_test_support GTest::gtest_main -l:libiodbc.so.2)
  target_include_directories(vozoro_iodbc_${name}_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(vozoro_iodbc_${name}_test PRIVATE VIREO_TEST_IODBC
    VIREO_TESSERA_DRIVER="$<TARGET_FILE_NAME:vireo_tessera_test_driver>")
  add_dependencies(vozoro_iodbc_${name}_test vireo_tessera_test_driver)
  vireo_test_pch_sources(vozoro_iodbc_${name}_test)
  add_test(NAME vozoro_iodbc_${name} COMMAND vozoro_iodbc_${name}_test --gtest_brief=1)
endfunction()
# The product driver library called without a driver manager, which would
# answer some calls itself: loaded with dlopen, its exports called directly.
add_executable(vozoro_driver_without_manager_test Vozoro/isolated/DriverWithoutManagerTest.cpp)
target_link_libraries(vozoro_driver_without_manager_test PRIVATE vireo_test_support GTest::gtest_main ${CMAKE_DL_LIBS})
target_include_directories(vozoro_driver_without_manager_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(vozoro_driver_without_manager_test PRIVATE
  VIREO_TESSERA_DRIVER="$<TARGET_FILE_NAME:vireo_tessera_test_driver>")
add_dependencies(vozoro_driver_without_manager_test vireo_tessera_test_driver)
add_test(NAME vozoro_driver_without_manager COMMAND vozoro_driver_without_manager_test --gtest_brief=1)
# The same library with handle validation on, as a program without a driver
# manager turns it on: handles of another kind and made-up ones refused.
add_test(NAME vozoro_driver_without_manager_handle_validation COMMAND vozoro_driver_without_manager_test
         --gtest_brief=1 --gtest_filter=*WithHandleValidation*)
set_tests_properties(vozoro_driver_without_manager_handle_validation PROPERTIES
                     ENVIRONMENT "VIREO_TESSERA_DRV_INI=${CMAKE_CURRENT_SOURCE_DIR}/Vozoro/isolated/handle-validation.tessera.ini"
                     FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests\\.|SKIPPED")
# Vozoro statements through unixODBC against the emulator (the
# prepare and execute journal, descriptions before execution, row counts).
vireo_unixodbc_emulator_test(statement Vozoro/isolated/UnixOdbcStatementTest.cpp)
# Values sent at execution as UTF-8 bytes.
set_tests_properties(vozoro_unixodbc_statement PROPERTIES ENVIRONMENT "VIREO_APP_ANSI_ENCODING=UTF-8")
# Text arguments of the connect and statement calls with SQL_NTS, their
# exact length and a length that counts the terminator.
vireo_unixodbc_emulator_test(text_lengths Vozoro/isolated/UnixOdbcTextLengthTest.cpp)
# The executor's texts stay UTF-8 under a one-byte application encoding.
add_test(NAME vozoro_executor_cp1252 COMMAND Vozoro_tests --gtest_brief=1
         --gtest_filter=TQQueryExecutorTest.NonAsciiTextGoesOutAsUtf8)
set_tests_properties(vozoro_executor_cp1252 PROPERTIES ENVIRONMENT "VIREO_APP_ANSI_ENCODING=cp1252")
# Issue 48: browser sign-in end to end. The plug-ins start the URL launchers
# from PATH, which the tests point at fake launchers; the fake is found from
# the test program's folder, as the emulator is.
vireo_isolated_test(iam_browser_sign_in DriverIamSupport/isolated/BrowserSignInTest.cpp)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_support)
file(RELATIVE_PATH VIREO_FAKE_BROWSER ${CMAKE_CURRENT_BINARY_DIR}
     ${CMAKE_CURRENT_SOURCE_DIR}/DriverIamSupport/isolated/fake-browser)
target_compile_definitions(${VIREO_ISOLATED_TARGET} PRIVATE VIREO_FAKE_BROWSER_FROM_TESTS="${VIREO_FAKE_BROWSER}")
# The scripted test driver (issues 65, 67, 68): the fake data store of both
# test driver builds answers from the JSON script that VIREO_TEST_SCRIPT names
# and records what it receives in the file VIREO_TEST_RECORD names; C programs
# drive the loadable one through the real unixODBC driver manager.
foreach(target vireo_test_driver vireo_odbc_test_driver)
  target_sources(${target} PRIVATE support/TestDriver/TestScript.cpp
                 support/TestDriver/ScriptedQueryExecutor.cpp)
endforeach()
# The scripted parts the programs cannot reach yet; the record file is named
# through the process environment.
vireo_isolated_test(odbc_scripted_test_driver ODBC/DriverManager/isolated/ScriptedTestDriverTest.cpp)
# Each case of a program runs in a process of its own (name:program:case).
foreach(harness Fetch Statement Catalog Cursor)
  string(TOLOWER "${harness}" name)
  add_executable(${name}_through_driver_manager
                 ODBC/DriverManager/isolated/${harness}ThroughDriverManager.c)
  target_include_directories(${name}_through_driver_manager PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_through_driver_manager PRIVATE ${VIREO_UNIXODBC_LIBRARY})
  set_target_properties(${name}_through_driver_manager PROPERTIES UNITY_BUILD OFF)
  add_dependencies(${name}_through_driver_manager vireo_odbc_test_driver)
endforeach()
foreach(case fetch:rowset fetch:ird fetch:cursor-names statement:widths statement:insert
             statement:tables statement:parameters statement:results statement:information
             statement:log
             catalog:null-arguments
             catalog:arguments
             cursor:close-paths cursor:free-options cursor:kept-cursor cursor:idle-cancel
             cursor:further-results
             cursor:rerun-after-results)
  string(REPLACE ":" ";" case "${case}")
  list(GET case 0 program)
  list(GET case 1 argument)
  add_test(NAME odbc_dm_${program}_${argument}
           COMMAND ${program}_through_driver_manager $<TARGET_FILE:vireo_odbc_test_driver> ${argument})
endforeach()
# pyodbc over the loadable test driver: native only, like the emulator suite
# (the interpreter is no i386 program, and cannot load a sanitized library).
# Debian's interpreter, which has Debian's pyodbc.
if(VIREO_EMULATOR_TESTS AND NOT CMAKE_CROSSCOMPILING)
  find_program(VIREO_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  foreach(case description_is_read_in_full_widths parameters_reach_the_data_store_as_sent
               echo_returns_the_values long_text_comes_back_whole)
    add_test(NAME odbc_pyodbc_${case}
             COMMAND ${VIREO_DEBIAN_PYTHON} -B -m unittest
                     test_scripted_driver.ScriptedDriverTest.test_${case}
             WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ODBC/DriverManager/python)
    set_tests_properties(odbc_pyodbc_${case} PROPERTIES ENVIRONMENT
                         "VIREO_TEST_DRIVER_LIBRARY=$<TARGET_FILE:vireo_odbc_test_driver>")
  endforeach()
endif()
# Data at execution: parameters asked for and their pieces through the query
# executor over a scripted data-store executor (started driver singletons).
vireo_isolated_test(odbc_data_at_execution ODBC/QueryManager/isolated/DataAtExecutionTest.cpp)
vireo_isolated_test(odbc_statement_cancel_race ODBC/QueryManager/isolated/StatementCancelRaceTest.cpp)
# Cursor states S5 to S7 over results with rows, with cancels from a second
# thread; its own process: the driver-manager detection is process-wide.
vireo_isolated_test(odbc_cursor_states ODBC/Statement/isolated/CursorStatesTest.cpp)

# Issue 74: SQLColumns widths under a UTF-16 application encoding, which is
# process-wide; the test talks to the emulator.
vireo_isolated_test(vozoro_catalog_widths Vozoro/isolated/TQCatalogWidthTest.cpp)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_support)
# Issue 75: streamed results through unixODBC against the emulator.
vireo_unixodbc_emulator_test(streaming Vozoro/isolated/UnixOdbcStreamingTest.cpp)
# Need-data states S8 to S10 and the outcome table of every statement state,
# with cancels from a second thread; its own process: the driver-manager
# detection is process-wide.
vireo_isolated_test(odbc_need_data_states ODBC/Statement/isolated/NeedDataStatesTest.cpp)
# Data at execution through unixODBC (issues 66 and 70): the SQLParamData and
# SQLPutData sequence over the scripted test driver, a process per case.
add_executable(data_at_execution_through_driver_manager
               ODBC/DriverManager/isolated/DataAtExecutionThroughDriverManager.c)
target_include_directories(data_at_execution_through_driver_manager PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(data_at_execution_through_driver_manager PRIVATE ${VIREO_UNIXODBC_LIBRARY})
set_target_properties(data_at_execution_through_driver_manager PROPERTIES UNITY_BUILD OFF)
add_dependencies(data_at_execution_through_driver_manager vireo_odbc_test_driver)
foreach(case query row-count refusals refused-piece cancel split-character piece-after-null)
  add_test(NAME odbc_dm_data_at_execution_${case}
           COMMAND data_at_execution_through_driver_manager $<TARGET_FILE:vireo_odbc_test_driver> ${case})
endforeach()
# Date and timestamp parameters through unixODBC over the scripted test
# driver: the values as the data store receives them, and the refusals.
add_executable(datetime_parameters_through_driver_manager
               ODBC/DriverManager/isolated/DateTimeParametersThroughDriverManager.c)
target_include_directories(datetime_parameters_through_driver_manager PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(datetime_parameters_through_driver_manager PRIVATE ${VIREO_UNIXODBC_LIBRARY})
set_target_properties(datetime_parameters_through_driver_manager PROPERTIES UNITY_BUILD OFF)
add_dependencies(datetime_parameters_through_driver_manager vireo_odbc_test_driver)
foreach(case values refusals)
  add_test(NAME odbc_dm_datetime_parameters_${case}
           COMMAND datetime_parameters_through_driver_manager $<TARGET_FILE:vireo_odbc_test_driver> ${case})
endforeach()
# Parameters of every C type family through unixODBC over the scripted test
# driver: what the data store receives, or the refusal that reaches nothing.
add_executable(parameter_conversions_through_driver_manager
               ODBC/DriverManager/isolated/ParameterConversionsThroughDriverManager.c)
target_include_directories(parameter_conversions_through_driver_manager PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(parameter_conversions_through_driver_manager PRIVATE ${VIREO_UNIXODBC_LIBRARY})
set_target_properties(parameter_conversions_through_driver_manager PROPERTIES UNITY_BUILD OFF)
add_dependencies(parameter_conversions_through_driver_manager vireo_odbc_test_driver)
foreach(case text approximate timestamp interval)
  add_test(NAME odbc_dm_parameter_conversions_${case}
           COMMAND parameter_conversions_through_driver_manager $<TARGET_FILE:vireo_odbc_test_driver> ${case})
endforeach()
# A time parameter sent as a timestamp takes today's local date, read through
# the 64-bit clock on every build, in two time zones 14 hours apart.
foreach(zone UTC KIT-14)
  string(REGEX REPLACE "[^A-Za-z0-9]" "_" zoneName "${zone}")
  add_test(NAME ctosql_time_into_timestamp_${zoneName} COMMAND Support_tests --gtest_brief=1
           --gtest_filter=CToSqlDateTimeConverterTest.TimeIntoTimestampTakesTodaysLocalDate)
  set_tests_properties(ctosql_time_into_timestamp_${zoneName} PROPERTIES ENVIRONMENT "TZ=${zone}")
endforeach()
# Issues 73 and 75: rows, bound parameters, cancel and close through unixODBC
# against the emulator, on the paged, prefetched and streamed roads. The
# application encoding is UTF-8, so narrow texts are compared as UTF-8.
vireo_unixodbc_emulator_test(fetch Vozoro/isolated/UnixOdbcFetchTest.cpp)
vireo_unixodbc_emulator_test(get_data Vozoro/isolated/UnixOdbcGetDataTest.cpp)
set_tests_properties(vozoro_unixodbc_fetch PROPERTIES ENVIRONMENT "VIREO_APP_ANSI_ENCODING=UTF-8")
# Issue 155: texts outside the BMP read in parts and bound, and texts with
# NUL characters, through unixODBC against the emulator on every road;
# narrow texts are compared as UTF-8.
vireo_unixodbc_emulator_test(text_values Vozoro/isolated/UnixOdbcTextValuesTest.cpp)
set_tests_properties(vozoro_unixodbc_text_values PROPERTIES ENVIRONMENT "VIREO_APP_ANSI_ENCODING=UTF-8")
# Parameter conversions through unixODBC against the emulator: the literal
# of each binding in the Execute request, and none for a refused value.
vireo_unixodbc_emulator_test(parameter_conversion Vozoro/isolated/UnixOdbcParameterConversionTest.cpp)
set_tests_properties(vozoro_unixodbc_parameter_conversion PROPERTIES ENVIRONMENT "VIREO_APP_ANSI_ENCODING=UTF-8")
# Issue 74: the catalog functions through unixODBC against the emulator.
vireo_unixodbc_emulator_test(catalog Vozoro/isolated/UnixOdbcCatalogTest.cpp)
# Text lengths in bytes count UTF-8 characters, and once more one-byte ones.
set_tests_properties(vozoro_unixodbc_catalog PROPERTIES ENVIRONMENT "VIREO_APP_ANSI_ENCODING=UTF-8")
add_test(NAME vozoro_unixodbc_catalog_cp1252 COMMAND vozoro_unixodbc_catalog_test --gtest_brief=1
         --gtest_filter=UnixOdbcCatalogTest.NonAsciiNamesTravelAsUtf8:*.EveryColumnHasOneByteLengthInTheCatalogAndResults)
set_tests_properties(vozoro_unixodbc_catalog_cp1252 PROPERTIES ENVIRONMENT "VIREO_APP_ANSI_ENCODING=cp1252"
                     FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests\\.")
# Parameter values through unixODBC against the emulator: the literal each
# binding sends, and no Execute for a value the conversion refuses.
vireo_unixodbc_emulator_test(parameter_literal Vozoro/isolated/UnixOdbcParameterLiteralTest.cpp)
set_tests_properties(vozoro_unixodbc_parameter_literal PROPERTIES ENVIRONMENT "VIREO_APP_ANSI_ENCODING=UTF-8")
# Text of a multi-byte code page, bound and in pieces, checked before it goes.
add_test(NAME vozoro_unixodbc_parameter_literal_shift_jis COMMAND vozoro_unixodbc_parameter_literal_test
         --gtest_brief=1 --gtest_filter=UnixOdbcParameterLiteralTest.ShiftJis*)
set_tests_properties(vozoro_unixodbc_parameter_literal_shift_jis PROPERTIES
                     ENVIRONMENT "VIREO_APP_ANSI_ENCODING=Shift_JIS"
                     FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests\\.")
# Issue 155: INSERT with bound parameters through unixODBC against the
# emulator's tables: one Execute with the values for each parameter set, the
# rows read back; statements that take no values refused before any request.
vireo_unixodbc_emulator_test(parameter_insert Vozoro/isolated/UnixOdbcParameterInsertTest.cpp)
# Malformed answers, a silent service, retries, time-outs, plain
# HTTP endpoints and a cancel during a long poll, through unixODBC.
vireo_unixodbc_emulator_test(faults Vozoro/isolated/UnixOdbcFaultsTest.cpp)
# Malformed and slow answers (rewritten, pointing back at their own token,
# trickled) through unixODBC on both roads, each ending the call that meets
# it with a clear error within its bound.
vireo_unixodbc_emulator_test(malformed_answers Vozoro/isolated/UnixOdbcMalformedAnswersTest.cpp)
# Issue 155: endpoint overrides used as written or refused before any request
# (a request for a real service host shows as a tunnel of the emulator's
# proxy), and a connect to silent endpoints bounded by the login time-out.
vireo_unixodbc_emulator_test(endpoint Vozoro/isolated/UnixOdbcEndpointTest.cpp)
# Processes that exit with a connection, a statement and an answer of the
# emulator still open: many short ones of a program that returns from main
# with its handles open, each of whose exit status is checked.
add_executable(vozoro_exit_with_open_handles Vozoro/isolated/ExitWithOpenHandles.cpp)
target_link_libraries(vozoro_exit_with_open_handles PRIVATE odbc)
set_target_properties(vozoro_exit_with_open_handles PROPERTIES UNITY_BUILD OFF)
add_dependencies(vozoro_exit_with_open_handles vireo_tessera_test_driver)
vireo_unixodbc_emulator_test(exit Vozoro/isolated/UnixOdbcExitTest.cpp)
add_dependencies(vozoro_unixodbc_exit_test vozoro_exit_with_open_handles)
# Issue 155: numeric settings and rowset sizes read with their ranges,
# refused with a diagnostic naming the key and the value.
vireo_unixodbc_emulator_test(settings Vozoro/isolated/UnixOdbcSettingsTest.cpp)
# Secrets in malformed connection strings and NULs in them, through unixODBC
# with every log on: the driver-wide ini of the program's own folder, read
# once per process.
vireo_unixodbc_emulator_test(secrets Vozoro/isolated/UnixOdbcSecretsTest.cpp)
# Settings the driver writes into a request's head, with control characters
# in them from a connection string, a DSN, a file DSN and SQLConnect: each
# connect refused naming the key, no request in the emulator's journal. The
# DSNs of a throw-away ini folder, read once per process.
vireo_unixodbc_emulator_test(header_settings Vozoro/isolated/UnixOdbcHeaderSettingsTest.cpp)
# An empty user name or password, from a connection string, a DSN or
# SQLConnect and on every road that takes them, is a missing credential; no
# request in the emulator's journal.
vireo_unixodbc_emulator_test(empty_credentials Vozoro/isolated/UnixOdbcEmptyCredentialsTest.cpp)
# Wide connects with strings around what a SQLSMALLINT length tells, with
# and without an output string: served or refused in the driver's words.
vireo_unixodbc_emulator_test(wide_connect Vozoro/isolated/UnixOdbcWideConnectTest.cpp)
# The trace of the bulk converters' custom-segment refusal: the trace switch
# settles once per process, so each setting of "TR4CE" gets one (the case
# without ENV expects the variable unset).
vireo_isolated_test(bulk_custom_trace_off Support/TypedDataWrapper/isolated/SqlToCBulkCustomTraceTest.cpp
                    ENV TR4CE=0)
vireo_in_own_folder_test(bulk_custom_trace_file ${VIREO_ISOLATED_TARGET} ENV TR4CE=1:bulk-custom-trace.log)
vireo_isolated_test(bulk_custom_trace_unset Support/TypedDataWrapper/isolated/SqlToCBulkCustomTraceTest.cpp)
# Bulk fetch through unixODBC over the scripted test driver: each result
# fetched row by row and in column segments, a process per case.
add_executable(bulk_fetch_through_driver_manager ODBC/DriverManager/isolated/BulkFetchThroughDriverManager.c)
target_include_directories(bulk_fetch_through_driver_manager PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(bulk_fetch_through_driver_manager PRIVATE ${VIREO_UNIXODBC_LIBRARY})
set_target_properties(bulk_fetch_through_driver_manager PROPERTIES UNITY_BUILD OFF)
add_dependencies(bulk_fetch_through_driver_manager vireo_odbc_test_driver)
foreach(case lower lower-by-row upper upper-flags refused)
  add_test(NAME odbc_dm_bulk_fetch_${case}
           COMMAND bulk_fetch_through_driver_manager $<TARGET_FILE:vireo_odbc_test_driver> ${case})
endforeach()
# Connections through a DSN in a loop lose no memory; the leak
# check of the sanitizer build sees it, and so does this program's own where
# the compiler links one in.
add_executable(vozoro_dsn_connect_loop_test Vozoro/isolated/UnixOdbcDsnConnectLoopTest.cpp)
target_link_libraries(vozoro_dsn_connect_loop_test PRIVATE GTest::gtest_main odbc)
target_compile_definitions(vozoro_dsn_connect_loop_test PRIVATE
  VIREO_TESSERA_DRIVER="$<TARGET_FILE_NAME:vireo_tessera_test_driver>")
add_dependencies(vozoro_dsn_connect_loop_test vireo_tessera_test_driver)
add_test(NAME vozoro_dsn_connect_loop COMMAND vozoro_dsn_connect_loop_test --gtest_brief=1)
set_tests_properties(vozoro_dsn_connect_loop PROPERTIES TIMEOUT 300)
include(CheckLinkerFlag)
check_linker_flag(CXX -fsanitize=leak VIREO_LINKS_LEAK_CHECK)
# The leak check stops the program's threads through ptrace, which the
# user-mode emulator of the i386 build lacks: there it would never end.
if(VIREO_LINKS_LEAK_CHECK AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  target_link_options(vozoro_dsn_connect_loop_test PRIVATE -fsanitize=leak)
endif()
# Asynchronous execution and its cancel through unixODBC against
# the emulator.
vireo_unixodbc_emulator_test(async Vozoro/isolated/UnixOdbcAsyncTest.cpp)
# Fetches with asynchronous execution on answer at once, and the statement
# stays usable after the end, a cancel or a failure, under both managers.
vireo_unixodbc_emulator_test(async_fetch Vozoro/isolated/DriverManagerAsyncFetchTest.cpp)
# Issue 215: releases and closes while another thread's call runs on the
# statement or waits in it, and cancels of the execution the last
# SQLParamData runs; a program of its own, so that a release that ended the
# process fails only it. Once more with "DisableOdbcAsyncExecution" on, which
# the driver reads from the ini its variable names, and under iODBC.
vireo_unixodbc_emulator_test(threads Vozoro/isolated/UnixOdbcThreadsTest.cpp)
add_test(NAME vozoro_unixodbc_threads_direct COMMAND vozoro_unixodbc_threads_test --gtest_brief=1)
set_tests_properties(vozoro_unixodbc_threads_direct PROPERTIES ENVIRONMENT
  "VIREO_TESSERA_DRV_INI=${CMAKE_CURRENT_SOURCE_DIR}/Vozoro/isolated/direct-run.tessera.ini")
vireo_iodbc_emulator_test(threads Vozoro/isolated/UnixOdbcThreadsTest.cpp)
# SQLCancel of a catalog function that waits for the service, on every
# metadata road, and of one that waits for a free connection of the service
# client.
vireo_unixodbc_emulator_test(catalog_cancel Vozoro/isolated/UnixOdbcCatalogCancelTest.cpp)
vireo_iodbc_emulator_test(async_fetch Vozoro/isolated/DriverManagerAsyncFetchTest.cpp)
# The suppression names the driver manager's module, and the stacks the leak
# check keeps are cut to the allocator and its caller: it then holds only what
# the driver manager's own code allocates, never what the driver allocates
# beneath a call of the driver manager.
set_tests_properties(vozoro_iodbc_async_fetch PROPERTIES ENVIRONMENT
  "LSAN_OPTIONS=malloc_context_size=2:suppressions=${CMAKE_CURRENT_SOURCE_DIR}/Vozoro/isolated/iodbc.lsan-suppressions")
# Issue 155: ending a transaction without transactions, SQLConnect with empty
# credentials over a DSN of a throw-away odbc.ini (process-wide variables),
# the type of every SQLGetInfo answer and the Execution ID of diagnostics,
# through unixODBC against the emulator.
vireo_unixodbc_emulator_test(answers Vozoro/isolated/UnixOdbcAnswersTest.cpp)
# The narrow calls' text beyond ASCII is UTF-8 whatever the locale.
set_tests_properties(vozoro_unixodbc_answers PROPERTIES ENVIRONMENT "VIREO_APP_ANSI_ENCODING=UTF-8")
# Issue 224: every capability SQLGetInfo claims (conversions, functions,
# intervals, cursors, transactions, schemas, ordering, the user name) paired
# with the calls that use it, through unixODBC against the emulator.
vireo_unixodbc_emulator_test(capabilities Vozoro/isolated/UnixOdbcCapabilitiesTest.cpp)
# isql is a program of the host: it loads the driver only where the driver is
# built for the host and without the sanitizers.
if(NOT CMAKE_CROSSCOMPILING AND NOT CMAKE_CXX_FLAGS MATCHES "sanitize=address")
  set_property(TEST vozoro_unixodbc_answers APPEND PROPERTY ENVIRONMENT "VIREO_TEST_HOST_ISQL=isql")
endif()

# The SQL engine: its message file beside the test programs, where the
# engine harness's driver location points.
configure_file(${CMAKE_SOURCE_DIR}/SQLEngine/ErrorMessages/en-US/SQLEngineMessages.xml
               ${CMAKE_CURRENT_BINARY_DIR}/en-US/SQLEngineMessages.xml COPYONLY)
# The parse-node makers under an allocator that fails on demand: the program
# replaces operator new for the whole process.
vireo_isolated_test(sql_parser_makers_out_of_memory
                    SQLEngine/isolated/PSNodeMakerOutOfMemoryTest.cpp)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# The interval arithmetic nodes under an allocator that fails on demand: the
# program replaces operator new for the whole process.
vireo_isolated_test(sql_interval_arithmetic_out_of_memory
                    SQLEngine/isolated/ETArithmeticIntervalOutOfMemoryTest.cpp)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# The marked statement of a parse error under a latin1 application encoding,
# which is chosen once per process.
vireo_isolated_test(sql_parser_marker_latin1 SQLEngine/isolated/PSErrorMarkerLatin1Test.cpp
                    ENV VIREO_APP_ANSI_ENCODING=latin1)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# The parser's debug trace is switched on for the whole process.
vireo_isolated_test(sql_parser_trace SQLEngine/isolated/PSParserTraceTest.cpp)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# SOUNDEX under a single-byte locale whose per-byte upper-casing is Turkish
# (scripts/install-deps generates it).
vireo_isolated_test(soundex_turkish_locale SQLEngine/isolated/ETSoundExTurkishLocaleTest.cpp
                    ENV LC_ALL=tr_TR.ISO-8859-9)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# Temporary storage over the real swap file, one process per encryption mode:
# the encryption flag an installed driver copies never resets.
vireo_isolated_test(temporary_table_swap_plain RUR/isolated/TemporaryTableSwapTest.cpp ENV VIREO_SWAP_TEST_ENCRYPT=0)
vireo_isolated_test(temporary_table_swap_encrypted RUR/isolated/TemporaryTableSwapTest.cpp ENV VIREO_SWAP_TEST_ENCRYPT=1)
# The nested block join's page file in each swap encryption mode, one
# process each for the same reason.
vireo_isolated_test(nb_join_page_file_plain SQLEngine/isolated/NBJoinPageFileSwapTest.cpp ENV VIREO_NB_TEST_ENCRYPT=0)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
vireo_isolated_test(nb_join_page_file_encrypted SQLEngine/isolated/NBJoinPageFileSwapTest.cpp ENV VIREO_NB_TEST_ENCRYPT=1)
# The engine's SQL words match ignoring case in every process locale.
vireo_isolated_test(sql_engine_names_turkish SQLEngine/SENamesTest.cpp ENV LC_ALL=tr_TR.UTF-8)
# The engine's raises under the process trace, which is process-wide.
vireo_isolated_test(sql_engine_raise_trace SQLEngine/isolated/SERaiseTraceTest.cpp)
# An interval quotient's zero divisor under the process trace.
vireo_isolated_test(sql_engine_interval_quotient_trace SQLEngine/isolated/ETIntervalQuotientTraceTest.cpp)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# The parse-tree log writes under "LogPath" whatever "LogLevel" says; the
# settings and the trace are process-wide.
vireo_isolated_test(sql_parse_tree_log_file SQLEngine/isolated/PSParseTreeLogFileTest.cpp)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# The T-SQL generator's function and type names under a Turkish process locale.
vireo_isolated_test(sql_tsql_generator_turkish SQLEngine/Parser/PSTransactSqlGeneratorTest.cpp ENV LC_ALL=tr_TR.UTF-8)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# The graph file's permissions under the process-wide file mask.
vireo_isolated_test(sql_ae_graph_file_mode SQLEngine/isolated/AEGraphVizLogModeTest.cpp)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# The data engine's tree dumps write under "LogPath"; the settings are
# process-wide.
vireo_isolated_test(sql_prepare_dump_files SQLEngine/isolated/RURExtPrepareDumpTest.cpp)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# The optimizer's tree dumps, in a log directory of the process's own.
vireo_isolated_test(sql_optimizer_dump_files SQLEngine/isolated/AEVireoOptimizerDumpTest.cpp)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# The default hash-aggregation policy before any process-wide type utilities
# are installed, which happens once per process.
vireo_isolated_test(sql_hash_aggregation_without_utilities
                    SQLEngine/isolated/RURExtHashAggregationWithoutUtilitiesTest.cpp)
# The identifier generator of the data-engine contexts is seeded once per
# process, at its first use: here by eight threads at once.
vireo_isolated_test(sql_unique_identifier_first_use SQLEngine/isolated/RURExtUniqueIdentifierFirstUseTest.cpp)
# NULL() under a wide encoding of UTF-32, which the process-wide type factory
# keeps once set.
vireo_isolated_test(sql_scalar_fn_null_utf32 SQLEngine/isolated/AEScalarFnNullUtf32Test.cpp)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# The scalar-function types, interval names among them, under a Turkish
# process locale.
vireo_isolated_test(sql_scalar_fn_metadata_turkish SQLEngine/AEBuilder/AEScalarFnMetadataFactoryTest.cpp
                    ENV LC_ALL=tr_TR.UTF-8)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# Function names with an "i" under a Turkish process locale.
vireo_isolated_test(sql_scalar_fn_names_turkish SQLEngine/isolated/AEScalarFnNamesTurkishTest.cpp
                    ENV LC_ALL=tr_TR.UTF-8)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# The Hilbert-order block join: its curve under a calloc that fails on
# demand (the program's own calls are wrapped, so it links the static
# library), and its row-list tables in each swap encryption mode, one
# process each: the flag an installed driver copies never resets.
vireo_isolated_test(cb_join_curve_swap_plain SQLEngine/isolated/CBJoinCurveAndSwapTest.cpp
                    ENV VIREO_CB_TEST_ENCRYPT=0)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
set_target_properties(${VIREO_ISOLATED_TARGET} PROPERTIES VIREO_STATIC_LIBRARY ON)
target_link_options(${VIREO_ISOLATED_TARGET} PRIVATE -Wl,--wrap=calloc)
vireo_isolated_test(cb_join_curve_swap_encrypted SQLEngine/isolated/CBJoinCurveAndSwapTest.cpp
                    ENV VIREO_CB_TEST_ENCRYPT=1)
# The default materializer's join without keys under swap encryption, in a
# process of its own: the flag an installed driver copies never resets.
vireo_isolated_test(sql_join_paths_encrypted_swap SQLEngine/isolated/ETVireoJoinEncryptedSwapTest.cpp)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# A correlated sub-query with a hash join under the 8 MB limit the memory
# manager reads once per process.
vireo_isolated_test(sql_correlated_hash_join_tight SQLEngine/isolated/ETVireoCorrelatedJoinMemoryTest.cpp)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# The execution tree's clock functions over a fixed instant, in two time
# zones five and a half hours apart.
foreach(zone UTC0 IST-5:30)
  string(REGEX REPLACE "[^A-Za-z0-9]" "_" zoneName "${zone}")
  add_test(NAME etree_clock_now_${zoneName} COMMAND SQLEngine_tests --gtest_brief=1
           --gtest_filter=ETClockZoneTest.*:ETClockFnTest.*)
  set_tests_properties(etree_clock_now_${zoneName} PROPERTIES ENVIRONMENT "TZ=${zone}")
endforeach()
# The day and month names of the date-part functions in the C time locale.
add_test(NAME etree_day_and_month_names_c COMMAND SQLEngine_tests --gtest_brief=1
         --gtest_filter=ETDatePartFnTest.DayAndMonthNamesComeInWindows)
set_tests_properties(etree_day_and_month_names_c PROPERTIES ENVIRONMENT "LC_TIME=C")
# TIMESTAMPADD and TIMESTAMPDIFF match their unit names under a Turkish
# process locale.
add_test(NAME etree_timestamp_units_turkish COMMAND SQLEngine_tests --gtest_brief=1
         --gtest_filter=ETTimestampFnTest.UnitNamesMatchWithoutRegardToCase)
set_tests_properties(etree_timestamp_units_turkish PROPERTIES ENVIRONMENT "LC_ALL=tr_TR.UTF-8")
# The sorting storage under each memory setting the memory manager reads once
# per process: limit 1024 MB, limit 8 MB, and strategy 1 (nothing swapped).
vireo_isolated_test(sort_memory_roomy SQLEngine/isolated/ETSortMemorySettingTest.cpp ENV VIREO_SORT_TEST_MEMORY=roomy)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
vireo_isolated_test(sort_memory_tight SQLEngine/isolated/ETSortMemorySettingTest.cpp ENV VIREO_SORT_TEST_MEMORY=tight)
vireo_isolated_test(sort_memory_in_memory SQLEngine/isolated/ETSortMemorySettingTest.cpp
                    ENV VIREO_SORT_TEST_MEMORY=memory)
# The default materializer's statement corpus against a plain reference,
# under each memory setting the memory manager reads once per process, as
# the sorting storage above.
foreach(memory roomy tight memory)
  vireo_isolated_test(materializer_corpus_${memory} SQLEngine/isolated/ETMaterializerCorpusTest.cpp
                      ENV VIREO_CORPUS_TEST_MEMORY=${memory})
endforeach()
# Once more with push-down, which reads the tables through the corpus's
# indexes.
vireo_isolated_test(materializer_corpus_push_down SQLEngine/isolated/ETMaterializerCorpusTest.cpp
                    ENV VIREO_CORPUS_TEST_MEMORY=roomy VIREO_CORPUS_TEST_PUSH_DOWN=Y)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)
# Found from the test program's folder, so that no clone's folder is
# compiled in (the compiler cache would miss in every new clone).
file(RELATIVE_PATH VIREO_MATERIALIZER_CORPUS ${CMAKE_CURRENT_BINARY_DIR}
     ${CMAKE_CURRENT_SOURCE_DIR}/SQLEngine/isolated/MaterializerCorpus.sql)
target_compile_definitions(${VIREO_ISOLATED_TARGET} PRIVATE
                           VIREO_MATERIALIZER_CORPUS_FROM_TESTS="${VIREO_MATERIALIZER_CORPUS}")
# DML materialization: DELETE and UPDATE whose WHERE sub-query holds a hash
# join, under the 8 MB limit the memory manager reads once per process.
vireo_isolated_test(sql_dml_joined_subquery_tight SQLEngine/isolated/ETDmlJoinedSubqueryMemoryTest.cpp)
target_link_libraries(${VIREO_ISOLATED_TARGET} PRIVATE vireo_test_sql_engine)

# The engine's test-only ODBC driver: the harness's data engine behind the
# RUR framework, over the process's in-memory store. Never installed. It
# takes the harness's objects and the scripted test driver's sources they
# refer to, never that driver's factory (one factory per library), and links
# the main library only as a whole archive.
file(GLOB VIREO_ENGINE_TEST_DRIVER_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/support/TestSqlDataEngine/OdbcDriver/*.cpp)
add_library(vireo_engine_odbc_test_driver SHARED ${VIREO_ENGINE_TEST_DRIVER_SOURCES}
            $<TARGET_OBJECTS:vireo_test_sql_engine_objects>
            support/TestDriver/TestRURDriver.cpp support/TestDriver/TestScript.cpp
            support/TestDriver/ScriptedQueryExecutor.cpp)
target_include_directories(vireo_engine_odbc_test_driver PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vireo_engine_odbc_test_driver PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vireo>")
vireo_odbc_exports(vireo_engine_odbc_test_driver)
set_target_properties(vireo_engine_odbc_test_driver PROPERTIES
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} UNITY_BUILD OFF)
# Its smoke run through unixODBC, on each width.
add_executable(engine_driver_smoke SQLEngine/isolated/driver_smoke/EngineDriverSmoke.c)
target_include_directories(engine_driver_smoke PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(engine_driver_smoke PRIVATE ${VIREO_UNIXODBC_LIBRARY})
set_target_properties(engine_driver_smoke PROPERTIES UNITY_BUILD OFF)
add_dependencies(engine_driver_smoke vireo_engine_odbc_test_driver)
add_test(NAME engine_driver_smoke COMMAND engine_driver_smoke $<TARGET_FILE:vireo_engine_odbc_test_driver>)
# The engine test driver's ODBC behaviour through unixODBC: refusals, cancel,
# null collation, character order, swap files, the warnings of kept rows
# whose stores spill, two connections on one table, statements run again
# after a value that did not convert or a re-binding, and markers compared
# in their bound types. The driver reads vireo.ini once per process,
# so each driver-wide setting gets an entry of its own (its settings follow
# the library on the command line); the swap-file entries look at the
# process's own descriptor table, which only a native program can.
add_executable(engine_odbc_behaviour_test
               SQLEngine/isolated/driver/EngineDriverMain.cpp
               SQLEngine/isolated/driver/EngineRefusalsTest.cpp
               SQLEngine/isolated/driver/EngineCharacterColumnsTest.cpp
               SQLEngine/isolated/driver/EngineNullCollationTest.cpp
               SQLEngine/isolated/driver/EngineCancelTest.cpp
               SQLEngine/isolated/driver/EngineSwapFileTest.cpp
               SQLEngine/isolated/driver/EngineConcurrentTableTest.cpp
               SQLEngine/isolated/driver/EngineStoreAssignmentTest.cpp
               SQLEngine/isolated/driver/EngineExactResultsTest.cpp
               SQLEngine/isolated/driver/EngineLongValueChangesTest.cpp
               SQLEngine/isolated/driver/EngineSubqueryTest.cpp
               SQLEngine/isolated/driver/EngineInListTest.cpp
               SQLEngine/isolated/driver/EngineJoinFloatingKeysTest.cpp
               SQLEngine/isolated/driver/EngineLongValuePiecesTest.cpp
               SQLEngine/isolated/driver/EngineJoinLongColumnsTest.cpp
               SQLEngine/isolated/driver/EngineCaseAbbreviationsTest.cpp
               SQLEngine/isolated/driver/EngineParameterRetryTest.cpp
               SQLEngine/isolated/driver/EngineMarkerComparisonTest.cpp)
target_include_directories(engine_odbc_behaviour_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(engine_odbc_behaviour_test PRIVATE ${VIREO_UNIXODBC_LIBRARY} GTest::gtest Threads::Threads)
set_target_properties(engine_odbc_behaviour_test PROPERTIES UNITY_BUILD OFF)
add_dependencies(engine_odbc_behaviour_test vireo_engine_odbc_test_driver)
# A program under the user-mode emulator sees the emulator's descriptors.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  target_compile_definitions(engine_odbc_behaviour_test PRIVATE VIREO_ENGINE_TEST_OWN_DESCRIPTORS=1)
endif()
set(VIREO_ENGINE_ODBC_ENTRIES
    "roomy|EngineRefusalsTest.EachRefusalIsOneRecordAndTheStatementRunsOn:EngineRefusalsTest.ArithmeticBeyondItsTypeFailsTheRowWithItsRecord:EngineNullCollationTest.*:EngineCharacterColumnsTest.*:EngineStoreAssignmentTest.*:EngineExactResultsTest.*:EngineLongValueChangesTest.*:EngineSubqueryTest.*:EngineInListTest.*:EngineJoinFloatingKeysTest.*:EngineLongValuePiecesTest.*:EngineJoinLongColumnsTest.*:EngineParameterRetryTest.*:EngineMarkerComparisonTest.*|"
    "data_store_aggregate|EngineRefusalsTest.DataStoreAggregateIsRefusedByName|"
    "hash_memory|EngineRefusalsTest.GroupByWithoutRoomForItsHashTableIsRefused:EngineRefusalsTest.FewGroupsRunAtTheSmallestMemoryLimits|MemoryManagerMemoryLimit=1"
    "hash_memory_2|EngineRefusalsTest.FewGroupsRunAtTheSmallestMemoryLimits|MemoryManagerMemoryLimit=2"
    "cancel|EngineCancelTest.*|MemoryManagerMemoryLimit=8"
    "case_abbreviations|EngineCaseAbbreviationsTest.*|MemoryManagerMemoryLimit=8"
    "long_values_spilled|EngineLongValueChangesTest.*:EngineLongValueChangesSpilledTest.*:EngineLongValuePiecesTest.*:EngineJoinLongColumnsSpilledTest.*|MemoryManagerMemoryLimit=8"
    "kept_row_warnings_spilled|EngineKeptRowWarningsTest.*|MemoryManagerMemoryLimit=8"
    # The answers again where the memory manager refuses room to the stores
    # that only save a DISTINCT or a sort work.
    "character_columns_tight|EngineCharacterColumnsTest.*|MemoryManagerMemoryLimit=4"
    "concurrent_table|EngineConcurrentTableTest.*|")
if(NOT CMAKE_CROSSCOMPILING)
  list(APPEND VIREO_ENGINE_ODBC_ENTRIES
       "swap_plain|EngineSwapFileTest.*|MemoryManagerMemoryLimit=8"
       "swap_encrypted|EngineSwapFileTest.*|MemoryManagerMemoryLimit=8 EncryptSwapFile=1")
endif()
foreach(entry IN LISTS VIREO_ENGINE_ODBC_ENTRIES)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 filter)
  list(GET entry 2 settings)
  separate_arguments(settings)
  add_test(NAME engine_odbc_${name}
           COMMAND engine_odbc_behaviour_test $<TARGET_FILE:vireo_engine_odbc_test_driver> ${settings}
                   --gtest_brief=1 --gtest_filter=${filter})
endforeach()
# The costs through the test driver and its store: benchmarks that print
# their figures ("<program> <driver library>"), the data changes' and long
# values read in pieces (VIREO_ENGINE_BENCH_ROWS rows, 200,000 by default, and
# a long value of VIREO_ENGINE_BENCH_LONG_KB, 1,024 by default) and the
# correlated sub-queries' and DISTINCT's (VIREO_ENGINE_SUBQUERY_BENCH_ROWS and
# VIREO_ENGINE_DISTINCT_BENCH_ROWS rows, 441 by default), and the IN lists'
# and join keys' (VIREO_ENGINE_KEY_BENCH_ROWS, 16,384 by default, and
# VIREO_ENGINE_KEY_BENCH_ITEMS, 5,000). Each entry runs a few rows and a
# short value, so that the program keeps working.
function(vireo_engine_bench name source rows_setting)
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${VIREO_UNIXODBC_LIBRARY} GTest::gtest Threads::Threads)
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  add_dependencies(${name} vireo_engine_odbc_test_driver)
  add_test(NAME ${name}_smoke COMMAND ${name} $<TARGET_FILE:vireo_engine_odbc_test_driver> --gtest_brief=1)
  set_tests_properties(${name}_smoke PROPERTIES ENVIRONMENT "${rows_setting}")
endfunction()
vireo_engine_bench(engine_dml_bench SQLEngine/isolated/driver/EngineDmlBench.cpp
                   "VIREO_ENGINE_BENCH_ROWS=2000;VIREO_ENGINE_BENCH_LONG_KB=16")
vireo_engine_bench(engine_subquery_bench SQLEngine/isolated/driver/EngineSubqueryBench.cpp
                   "VIREO_ENGINE_SUBQUERY_BENCH_ROWS=40")
# Their figures stand beside SQLite's over the same rows.
find_package(SQLite3 REQUIRED)
target_link_libraries(engine_subquery_bench PRIVATE SQLite::SQLite3)
vireo_engine_bench(engine_distinct_bench SQLEngine/isolated/driver/EngineDistinctBench.cpp
                   "VIREO_ENGINE_DISTINCT_BENCH_ROWS=40")
target_link_libraries(engine_distinct_bench PRIVATE SQLite::SQLite3)
vireo_engine_bench(engine_key_bench SQLEngine/isolated/driver/EngineKeyBench.cpp
                   "VIREO_ENGINE_KEY_BENCH_ROWS=64;VIREO_ENGINE_KEY_BENCH_ITEMS=100")
target_link_libraries(engine_key_bench PRIVATE SQLite::SQLite3)
# The same GROUP BY through the product driver against the emulator.
if(NOT CMAKE_CROSSCOMPILING)
  vireo_unixodbc_emulator_test(engine_group_by SQLEngine/isolated/driver/EngineVozoroGroupByTest.cpp)
endif()
# pyodbc over the engine test driver against Python's sqlite3, on the same
# terms as the scripted driver's cases.
if(VIREO_EMULATOR_TESTS AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME odbc_pyodbc_engine_group_by
           COMMAND ${VIREO_DEBIAN_PYTHON} -B -m unittest test_engine_driver.EngineDriverTest.test_group_by_equals_sqlite
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ODBC/DriverManager/python)
  set_tests_properties(odbc_pyodbc_engine_group_by PROPERTIES ENVIRONMENT
                       "VIREO_ENGINE_TEST_DRIVER_LIBRARY=$<TARGET_FILE:vireo_engine_odbc_test_driver>")
  add_test(NAME odbc_pyodbc_engine_cast_cut
           COMMAND ${VIREO_DEBIAN_PYTHON} -B -m unittest test_engine_driver.EngineDriverTest.test_a_cast_that_cuts_reads_whole
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ODBC/DriverManager/python)
  set_tests_properties(odbc_pyodbc_engine_cast_cut PROPERTIES ENVIRONMENT
                       "VIREO_ENGINE_TEST_DRIVER_LIBRARY=$<TARGET_FILE:vireo_engine_odbc_test_driver>")
endif()

# The differential check of the engine against SQLite: the engine reached
# only through unixODBC and the engine's test driver, one process per
# setting (the memory manager and the swap encryption read theirs once per
# process), with the driver library, the setting and the generator's
# statement count on its command line. Its corpus files are found from the
# program's folder, as the materializer corpus program finds its own.
file(GLOB VIREO_DIFFERENTIAL_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/SQLEngine/isolated/differential/*.cpp)
add_executable(engine_differential_check ${VIREO_DIFFERENTIAL_SOURCES})
target_include_directories(engine_differential_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(engine_differential_check PRIVATE ${VIREO_UNIXODBC_LIBRARY} SQLite::SQLite3 GTest::gtest_main)
set_target_properties(engine_differential_check PROPERTIES UNITY_BUILD OFF)
file(RELATIVE_PATH VIREO_DIFFERENTIAL_CORPUS ${CMAKE_CURRENT_BINARY_DIR}
     ${CMAKE_CURRENT_SOURCE_DIR}/SQLEngine/isolated/differential/DifferentialCorpus.sql)
target_compile_definitions(engine_differential_check PRIVATE
                           VIREO_MATERIALIZER_CORPUS_FROM_TESTS="${VIREO_MATERIALIZER_CORPUS}"
                           VIREO_DIFFERENTIAL_CORPUS_FROM_TESTS="${VIREO_DIFFERENTIAL_CORPUS}")
add_dependencies(engine_differential_check vireo_engine_odbc_test_driver)
# Each entry ends within a minute on the i386 build on 2 cores. At the limit
# of 8 MB the kept values of correlated sub-queries are refused too.
foreach(setting roomy MemoryManagerMemoryLimit=8 MemoryManagerStrategy=1 EncryptSwapFile=1 PushDown=Y PushDown=N
                CoveringIndexes=N NullCollation=0 NullCollation=4 ETreeLog=Y)
  string(REGEX REPLACE "[^A-Za-z0-9]+" "_" name "${setting}")
  string(TOLOWER "${name}" name)
  add_test(NAME engine_differential_${name}
           COMMAND engine_differential_check --gtest_brief=1 $<TARGET_FILE:vireo_engine_odbc_test_driver>
                   ${setting} 300)
endforeach()
# The corpora again at memory limits of 2 and 4 MB, where a hash table takes
# a smaller first block and the stores of DISTINCT, sort and sub-queries are
# refused room part way: their answers are the same. A second of CPU time
# each, six under the sanitizers.
foreach(setting MemoryManagerMemoryLimit=2 MemoryManagerMemoryLimit=4)
  string(REGEX REPLACE "[^A-Za-z0-9]+" "_" name "${setting}")
  string(TOLOWER "${name}" name)
  add_test(NAME engine_differential_${name}
           COMMAND engine_differential_check --gtest_brief=1 --gtest_filter=DifferentialCheckTest.*Corpus*
                   $<TARGET_FILE:vireo_engine_odbc_test_driver> ${setting} 1)
endforeach()
# At 1 MB every family, where a sort over a FULL OUTER JOIN and a GROUP BY
# finds the memory manager full and the correlated sub-queries' kept values
# are refused.
add_test(NAME engine_differential_memorymanagermemorylimit_1
         COMMAND engine_differential_check --gtest_brief=1
                 $<TARGET_FILE:vireo_engine_odbc_test_driver> MemoryManagerMemoryLimit=1 300)
# At 1 and 2 MB over seed 50032's tables, its statement 29 (an ORDER BY over
# a grouping of an outer join under a correlated EXISTS, which found no
# block for its sort at 1 MB) and its reduced form. Under a second each.
foreach(limit 1 2)
  add_test(NAME engine_differential_memorymanagermemorylimit_${limit}_seed_50032
           COMMAND engine_differential_check --gtest_brief=1
                   --gtest_filter=DifferentialCheckTest.GeneratedStatementsAgreeWithSqlite:DifferentialCheckTest.SortsOverCorrelatedSubQueriesAgreeWithSqlite
                   $<TARGET_FILE:vireo_engine_odbc_test_driver> MemoryManagerMemoryLimit=${limit} 1 50032 29)
endforeach()
