// The support subsystem's operations that the shell calls live in their own files:
// Uploader.cpp, VerificadorMensagens.cpp and PushNotification.cpp.
