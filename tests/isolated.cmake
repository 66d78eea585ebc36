# Tests that run in a process of their own, one line each.

# Wide string: process-wide encodings that never reset, and the locale class
# of case folding that is decided once per process.
vireo_isolated_test(vireo_wstring_before_init Support/isolated/vireo_wstringBeforeInitTest.cpp
                    ENV LC_ALL=C.UTF-8)
vireo_isolated_test(vireo_wstring_app_encoding_latin1
                    Support/isolated/vireo_wstringAppEncodingLatin1Test.cpp
                    ENV VIREO_APP_ANSI_ENCODING=latin1)
vireo_isolated_test(vireo_wstring_app_encoding_invalid
                    Support/isolated/vireo_wstringAppEncodingInvalidTest.cpp
                    ENV VIREO_APP_ANSI_ENCODING=nonsense)
vireo_isolated_test(vireo_wstring_turkic_fold Support/isolated/vireo_wstringTurkicFoldTest.cpp
                    ENV LC_ALL=tr_TR.UTF-8)
vireo_isolated_test(vireo_wstring_default_fold Support/isolated/vireo_wstringDefaultFoldTest.cpp
                    ENV LC_ALL=en_US.UTF-8)
