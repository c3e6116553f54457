#pragma once

#include "support/PushNotification.h"
#include "support/Uploader.h"
#include "support/VerificadorMensagens.h"
