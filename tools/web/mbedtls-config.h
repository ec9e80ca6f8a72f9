/* The browser build's configuration of Mbed TLS, put in place of its include/mbedtls/config.h:
   only what the save files use (AES-128-CBC, PBKDF2-HMAC-SHA1); portable C, no platform layer. */
#ifndef MBEDTLS_CONFIG_H
#define MBEDTLS_CONFIG_H

#define MBEDTLS_AES_C
#define MBEDTLS_CIPHER_MODE_CBC
#define MBEDTLS_MD_C
#define MBEDTLS_SHA1_C
#define MBEDTLS_PKCS5_C

#include "mbedtls/check_config.h"

#endif /* MBEDTLS_CONFIG_H */
