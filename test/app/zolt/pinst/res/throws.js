zolt.console.log('before throw');
throw new Error('thrown by script');
