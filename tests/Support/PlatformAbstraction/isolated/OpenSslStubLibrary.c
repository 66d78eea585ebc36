/* A stand-in crypto library for the run-time loader's tests: it reports the
 * version STUB_VERSION through the getter chosen by STUB_GETTER (1: the
 * current name, 2: the pre-1.1 name, 0: none), and exports stubs of the
 * functions the loader resolves. STUB_OLD_SETUP adds the global set-up of
 * a pre-1.1 library, STUB_LOCKING its locking functions, STUB_HAS_30 the
 * functions of 3.0. The stub_* functions let the tests look inside. */
#include <stddef.h>
#include <stdio.h>

typedef void (*locking_callback)(int, int, const char*, int);

static int g_setUpCalls;
static void* g_dynlockCreate;
static void* g_dynlockLock;
static void* g_dynlockDestroy;
static int g_cipher;

#if STUB_GETTER == 1
unsigned long OpenSSL_version_num(void) { return STUB_VERSION; }
#elif STUB_GETTER == 2
unsigned long SSLeay(void) { return STUB_VERSION; }
#endif

unsigned long ERR_get_error(void) { return 42; }
void ERR_clear_error(void) {}
void ERR_error_string_n(unsigned long in_error, char* out_buffer, size_t in_length)
{
    snprintf(out_buffer, in_length, "stub error %lu", in_error);
}
void* EVP_CIPHER_CTX_new(void) { return NULL; }
void EVP_CIPHER_CTX_free(void* in_context) { (void)in_context; }
int EVP_CIPHER_CTX_set_padding(void* in_context, int in_padding)
{
    (void)in_context;
    (void)in_padding;
    return 0;
}
int EVP_EncryptInit_ex(void) { return 0; }
int EVP_EncryptUpdate(void) { return 0; }
int EVP_EncryptFinal_ex(void) { return 0; }
int EVP_DecryptInit_ex(void) { return 0; }
int EVP_DecryptUpdate(void) { return 0; }
int EVP_DecryptFinal_ex(void) { return 0; }
const void* EVP_aes_128_cbc(void) { return &g_cipher; }
const void* EVP_aes_256_cbc(void) { return &g_cipher; }
int RAND_bytes(unsigned char* out_buffer, int in_count)
{
    (void)out_buffer;
    (void)in_count;
    return 0;
}
void OPENSSL_cleanse(void* io_buffer, size_t in_length)
{
    (void)io_buffer;
    (void)in_length;
}

#ifdef STUB_HAS_30
static int g_libraryContext;

void* OSSL_LIB_CTX_new(void) { return &g_libraryContext; }
void OSSL_LIB_CTX_free(void* in_context) { (void)in_context; }
int OSSL_LIB_CTX_load_config(void* in_context, const char* in_file)
{
    (void)in_context;
    (void)in_file;
    return 1;
}
void* EVP_CIPHER_fetch(void* in_context, const char* in_name, const char* in_properties)
{
    (void)in_context;
    (void)in_name;
    (void)in_properties;
    return &g_cipher;
}
void EVP_CIPHER_free(void* in_cipher) { (void)in_cipher; }
int EVP_default_properties_enable_fips(void* in_context, int in_enable)
{
    (void)in_context;
    (void)in_enable;
    return 1;
}
#endif

#ifdef STUB_OLD_SETUP
void OPENSSL_config(const char* in_name)
{
    (void)in_name;
    ++g_setUpCalls;
}
void OPENSSL_add_all_algorithms_conf(void) { ++g_setUpCalls; }
void ERR_load_crypto_strings(void) { ++g_setUpCalls; }
#endif

#ifdef STUB_LOCKING
static locking_callback g_lockingCallback;

int CRYPTO_num_locks(void) { return 4; }
void CRYPTO_set_locking_callback(locking_callback in_callback) { g_lockingCallback = in_callback; }
locking_callback CRYPTO_get_locking_callback(void) { return g_lockingCallback; }
void CRYPTO_set_dynlock_create_callback(void* in_callback) { g_dynlockCreate = in_callback; }
void CRYPTO_set_dynlock_lock_callback(void* in_callback) { g_dynlockLock = in_callback; }
void CRYPTO_set_dynlock_destroy_callback(void* in_callback) { g_dynlockDestroy = in_callback; }
#endif

int stub_setup_calls(void) { return g_setUpCalls; }
void* stub_dynlock_create(void) { return g_dynlockCreate; }
void* stub_dynlock_lock(void) { return g_dynlockLock; }
void* stub_dynlock_destroy(void) { return g_dynlockDestroy; }
